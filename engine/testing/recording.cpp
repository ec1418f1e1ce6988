/*
 * Turns each drawing request into a DrawCall and appends it to the frame being built. The queries
 * at the end read the last finished frame instead, so a test sees new calls only after endFrame().
 * Pictures exist as ids in a list of live ones, with no pixels behind them.
 */
#include "engine/testing/recording.h"

#include <algorithm>

namespace eng {

// Arguments are stored as given, with no clamping and no check that the sprite exists, so a test
// can see an odd value the game passed. The overlay flag is taken from the canvas at the moment of
// the call.
void RecordingCanvas::drawSprite(SpriteId s, int frame, double x, double y, double xs, double ys, double angle,
                                 Color blend, double alpha) {
    DrawCall c;
    c.kind = DrawCall::Sprite;
    c.overlay = overlay_;
    c.sprite = s;
    c.frame = frame;
    c.x = x; c.y = y; c.xscale = xs; c.yscale = ys; c.angle = angle; c.color = blend; c.alpha = alpha;
    current_.push_back(c);
}

void RecordingCanvas::drawText(FontId f, const std::string& t, double x, double y, HAlign h, VAlign v, Color col,
                               double alpha) {
    DrawCall c;
    c.kind = DrawCall::Text;
    c.overlay = overlay_;
    c.font = f; c.text = t; c.x = x; c.y = y; c.halign = h; c.valign = v; c.color = col; c.alpha = alpha;
    current_.push_back(c);
}

void RecordingCanvas::fillRect(double x1, double y1, double x2, double y2, Color col, double alpha) {
    DrawCall c;
    c.kind = DrawCall::Rect;
    c.overlay = overlay_;
    c.x = x1; c.y = y1; c.x2 = x2; c.y2 = y2; c.color = col; c.alpha = alpha;
    current_.push_back(c);
}

void RecordingCanvas::drawLine(double x1, double y1, double x2, double y2, double w, Color col, double alpha) {
    DrawCall c;
    c.kind = DrawCall::Line;
    c.overlay = overlay_;
    c.x = x1; c.y = y1; c.x2 = x2; c.y2 = y2; c.xscale = w; c.color = col; c.alpha = alpha;
    current_.push_back(c);
}

void RecordingCanvas::drawPicture(PictureId p, double x, double y, double alpha) {
    // A freed or lost picture leaves no record, so a test that counts calls sees nothing drawn for
    // it.
    if (!pictureExists(p)) return;
    DrawCall c;
    c.kind = DrawCall::Picture;
    c.overlay = overlay_;
    c.picture = p; c.x = x; c.y = y; c.alpha = alpha;
    current_.push_back(c);
}

// Ids count up and are not reused: after snapshots 1 and 2, freeing 1 still makes the next one 3.
// An old id can therefore not come to mean a newer picture.
PictureId RecordingCanvas::snapshotScene() {
    live_.push_back(next_);
    return next_++;
}

bool RecordingCanvas::pictureExists(PictureId p) const {
    return std::find(live_.begin(), live_.end(), p) != live_.end();
}

// An id that is not live is ignored, so freeing twice does no harm.
void RecordingCanvas::freePicture(PictureId p) {
    live_.erase(std::remove(live_.begin(), live_.end(), p), live_.end());
}

std::vector<DrawCall> RecordingCanvas::texts() const {
    std::vector<DrawCall> out;
    std::copy_if(last_.begin(), last_.end(), std::back_inserter(out), [](const DrawCall& c) { return c.kind == DrawCall::Text; });
    return out;
}

bool RecordingCanvas::drewText(const std::string& text) const {
    // The whole string must match: looking for "Level" does not find "Level 3".
    return std::any_of(last_.begin(), last_.end(), [&](const DrawCall& c) { return c.kind == DrawCall::Text && c.text == text; });
}

} // namespace eng
