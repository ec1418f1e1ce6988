#pragma once
// The usual easing equations of time t, start value b, change c and duration d. None clamps t.

namespace quabrix {

double EaseOutQuad(double t, double b, double c, double d);
double EaseInQuad(double t, double b, double c, double d);
double EaseOutCubic(double t, double b, double c, double d);

} // namespace quabrix
