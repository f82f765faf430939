/*
 * Stores today's date, or 0 when dayOf yields none, then runs the check.
 */
#include "events/accountGUI.h"

#include "engine/core/Engine.h"
#include "events/DailyCheck.h"
#include "state/DateTimeNow.h"

namespace dd {

void accountGUI::awake() {
  datetoday = DailyCheck::dayOf(dateTimeNow()).value_or(0);
  DailyCheck::runNow(engine());
}

}  // namespace dd
