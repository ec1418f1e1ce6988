/*
 * Keeps what the game draws and plays so that tests can ask about it afterwards. The canvas works
 * with two lists: calls gather in one from beginScene() on, and endFrame() copies it to the other,
 * which the queries read. The audio backend notes each start and then lets its silent base class
 * handle it as usual.
 */
#pragma once
// Test doubles for drawing and sound: they remember what the game asked for.
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/gfx/gfx.h"

namespace eng {

// One flat record serves all kinds of call. Fields that a kind does not use keep the defaults
// below, so check kind before reading the rest.
struct DrawCall {
    enum Kind { Sprite, Text, Rect, Line, Picture } kind = Sprite;
    bool overlay = false;
    SpriteId sprite = kNoSprite;
    int frame = 0;
    FontId font = kNoFont;
    PictureId picture = kNoPicture;
    std::string text;
    // For a rectangle or a line these are its two end points, in the order the game gave them; the
    // other kinds set x and y alone.
    double x = 0, y = 0, x2 = 0, y2 = 0;
    double xscale = 1, yscale = 1, angle = 0, alpha = 1;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    Color color;
};

class RecordingCanvas : public Canvas {
public:
    // Clearing here rather than in endFrame() means that anything drawn between the two is
    // dropped, and that the overlay flag starts each scene switched off.
    void beginScene() override { current_.clear(); overlay_ = false; }
    void beginOverlay() override { overlay_ = true; }
    // This is a copy, so lastFrame() stays whole while the next frame is being built.
    void endFrame() override { last_ = current_; ++frames_; }
    void drawSprite(SpriteId s, int frame, double x, double y, double xs, double ys, double angle, Color blend,
                    double alpha) override;
    void drawText(FontId f, const std::string& t, double x, double y, HAlign h, VAlign v, Color c,
                  double alpha) override;
    void fillRect(double x1, double y1, double x2, double y2, Color c, double alpha) override;
    void drawLine(double x1, double y1, double x2, double y2, double w, Color c, double alpha) override;
    void drawPicture(PictureId p, double x, double y, double alpha) override;
    PictureId snapshotScene() override;
    bool pictureExists(PictureId p) const override;
    void freePicture(PictureId p) override;
    // The id counter goes on from where it was, so ids lost here stay dead after new snapshots.
    void losePictures() { live_.clear(); }   // as a device reset would

    // The calls of the last complete frame.
    const std::vector<DrawCall>& lastFrame() const { return last_; }
    std::vector<DrawCall> texts() const;
    bool drewText(const std::string& text) const;
    int framesDrawn() const { return frames_; }
    std::size_t livePictures() const { return live_.size(); }

private:
    std::vector<DrawCall> current_, last_;
    bool overlay_ = false;
    std::vector<PictureId> live_;
    PictureId next_ = 1;
    int frames_ = 0;
};

// A silent backend that remembers every start.
class RecordingAudioBackend : public SilentAudioBackend {
public:
    explicit RecordingAudioBackend(const SoundRegistry& s) : SilentAudioBackend(s) {}
    struct Start { SoundId sound; bool loop; double gain; };
    // The call is noted before it is passed on, so it is kept whatever voice id the base class
    // returns.
    VoiceId start(SoundId s, bool loop, double gain) override {
        started.push_back({s, loop, gain});
        return SilentAudioBackend::start(s, loop, gain);
    }
    // Nothing here empties the list, so it grows for as long as the backend lives. A test that
    // wants just the newest starts can clear it or remember its size.
    std::vector<Start> started;
};

} // namespace eng
