// Whatever the bytes, the save reader returns a save or a reason, never anything worse; and
// what it accepts writes back to bytes that read as the same save.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <span>

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "state/SaveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  dd::nrbf::ReadResult record = dd::nrbf::read(bytes);
  if (record.object) {
    std::vector<uint8_t> written = dd::nrbf::write(*record.object);
    dd::nrbf::ReadResult again = dd::nrbf::read(written);
    if (!again.object || dd::nrbf::write(*again.object) != written) std::abort();
  } else if (record.error.empty()) {
    std::abort();
  }

  dd::Save save;
  std::string why;
  if (dd::decodeSave(bytes, save, why)) {
    std::vector<uint8_t> encoded = dd::encodeSave(save);
    dd::Save back;
    if (!dd::decodeSave(encoded, back, why) || dd::encodeSave(back) != encoded) std::abort();
    (void)dd::saveToJson(save).dump();
  } else if (why.empty()) {
    std::abort();
  }
  return 0;
}
