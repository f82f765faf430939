#pragma once

namespace dd::menu {

// The numbers the garage's buttons send to mainGUI::OpenMenu, by what each one asks for.
// The numbers are the buttons' own: content binds them, and they run in this order.
enum Request : int {
  kPlay = 0,                 // save and drive (the help scene on the first play)
  kOpenShop = 1,
  kShopBack = 51,
  kOpenShopCar = 2,          // the selected-car panel from the main panel
  kShopCarPicked = 41,       // a shop button picked a car
  kShopCarBack = 52,
  kOpenGarage = 3,
  kGarageBack = 53,
  kOpenAccount = 4,
  kAccountBack = 54,
  kOpenSettings = 5,
  kSettingsBack = 55,
  kOpenTuning = 7,
  kTuningBack = 57,
  kOfferPaint = 8,           // the 50,000 paint visit offer
  kPayPaint = 90,
  kPaintBack = 58,
  kOfferWheelPaint = 9,      // the 50,000 wheel paint visit offer
  kPayWheelPaint = 92,
  kWheelPaintBack = 59,
  kOpenWheels = 10,
  kBuyWheels = 94,           // buy the previewed set
  kWheelsBack = 60,
  kOpenSuspension = 11,      // the panel, or the 85,000 installation offer
  kPaySuspension = 93,
  kSuspensionBack = 61,
  kOfferSale = 17,
  kSell = 18,
  kAskPurchase = 14,
  kCancelPurchase = 64,
  kConfirmPurchase = 15,
  kOpenMessages = 95,
  kMessagesBack = 96,
  kFirstStartSeen = 97,
  // Dialog closes, done at once without the wait.
  kCloseNoCar = 12,
  kCloseNoMoney = 13,
  kCloseCarAlready = 16,
  kClosePaintOffer = 19,
  kCloseWheelPaintOffer = 20,
  kCloseSuspensionOffer = 21,
  kCloseSaleOffer = 67,
};

// What tuning costs.
inline constexpr int kPaintVisitPrice = 50000;
inline constexpr int kWheelPaintVisitPrice = 50000;
inline constexpr int kSuspensionPrice = 85000;
// A sold or traded-in car fetches a fifth of what was paid for it.
inline constexpr int kResaleDivisor = 5;
// A bought car's wheel paints, slots 0, 2 and 5.
inline constexpr int kNewWheelPaints[3] = {36, 46, 36};

}  // namespace dd::menu
