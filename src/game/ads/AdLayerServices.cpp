#include "game/ads/AdLayerServices.h"

AdLayerServices& AdLayerServices::Current() {
  static AdLayerServices services;
  return services;
}
