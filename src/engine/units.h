// Units of the engine: templates give sizes in millimetres and font sizes in
// points; the page model and the page painter work in dots of 1/1200 inch,
// whatever the device. Constants only; any thread.
#pragma once

namespace engine {

inline constexpr double kDotsPerInch = 1200.0;
inline constexpr double kMmPerInch = 25.4;

constexpr double mmToDots(double mm) {
    return mm * kDotsPerInch / kMmPerInch;
}
constexpr double dotsToMm(double dots) {
    return dots * kMmPerInch / kDotsPerInch;
}
constexpr double pointsToDots(double points) {
    return points * kDotsPerInch / 72.0;
}

}  // namespace engine
