#pragma once
// Customization's place on the map: the customization screen (a page per restaurant, a preview per
// theme, paging, buy and select, the not-enough pop-up, the way back), opened from the level-info
// panel's "Decorate" button and from the map's customization button when that one is shown.
//
//   Canvas/LevelInfoPanel/Frame/DecorateButton
//   Canvas/CustomizationPanel/Screen/Frame/{NextButton,PreviousButton,BuyButton,SelectButton,BackButton}
//   Canvas/CustomizationPanel/Screen/Frame/Restaurant<n>/Theme<k>     a theme's preview
//   Canvas/CustomizationPanel/Screen/NotEnoughPanel/Frame/CloseButton
struct MapFeatureSlot;

void InstallCustomization(MapFeatureSlot& slot);
