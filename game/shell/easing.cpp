/*
 * Evaluates quadratic and cubic curves over the fraction t / d, so d must not be zero. At t = 0
 * each gives b, at t = d each gives b + c.
 */
#include "game/shell/easing.h"

namespace quabrix {

double EaseOutQuad(double t, double b, double c, double d) {
    double u = t / d;
    return -c * u * (u - 2) + b;
}

double EaseInQuad(double t, double b, double c, double d) {
    double u = t / d;
    return c * u * u + b;
}

double EaseOutCubic(double t, double b, double c, double d) {
    double u = t / d - 1;
    return c * (u * u * u + 1) + b;
}

} // namespace quabrix
