#include "models/car_geometry.h"

#include <stdexcept>

namespace datagen::models {

CarGeometry carGeometry(const std::string& car) {
    //                       length width height radius wheelOff  axleX  gunX   gunZ
    if (car == "buggy") return {1.6f, 1.1f, 0.30f, 0.32f, 0.05f, 0.36f, -0.10f, 0.55f};
    if (car == "rapid") return {2.0f, 1.0f, 0.28f, 0.22f, 0.00f, 0.36f, 0.00f, 0.40f};
    if (car == "tractor") return {2.2f, 1.3f, 0.60f, 0.40f, 0.00f, 0.34f, -0.50f, 0.75f};
    if (car == "lunochod") return {1.8f, 1.4f, 0.45f, 0.30f, 0.05f, 0.33f, 0.00f, 0.65f};
    if (car == "patrol") return {2.1f, 1.2f, 0.50f, 0.30f, 0.05f, 0.35f, -0.30f, 0.75f};
    if (car == "police") return {2.0f, 1.1f, 0.40f, 0.26f, 0.03f, 0.36f, -0.20f, 0.60f};
    throw std::invalid_argument("unknown car type '" + car + "'");
}

}  // namespace datagen::models
