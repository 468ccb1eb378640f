#include "nav/atmosphere.h"

namespace nav {

// (P / 1010) x (283 / (273 + T)).
double RefractionFactor(double celsius, double hectopascals) {
  return (hectopascals / kStandardHectopascals) * ((273.0 + kStandardCelsius) / (273.0 + celsius));
}

}  // namespace nav
