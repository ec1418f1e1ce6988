#pragma once
// The house style: the ink of every outline, the five world palettes and the UI kit that the
// buttons, icons and screens are built from.
#include <string>

#include "paint.h"

namespace art {

extern const Col kInk;       // outlines
extern const Col kCream;     // light panel
extern const Col kWhite;

struct World {
    const char* name;
    Col floorA, floorB;        // floor base and its pattern
    Col wallA, wallB, wallC;   // wall face, wall shade, wall detail
    Col boxA, boxB, boxC;      // box body, box shade, box detail
    Col goal, goalOn;          // goal mark uncovered and covered glow
    Col accent;                // gate, exit and the level buttons
    Col sky;                   // backgrounds
};
const World& world(int index);   // 0..4, "Grass land" .. "Pixel land"

// Button colours of the UI.
namespace ui {
extern const Col orange, teal, blue, red, green, purple, yellow, pink, grey;
}

// A raised, rounded button body filling (x, y, w, h); pressed sinks it by its depth.
void buttonBody(Img& img, float x, float y, float w, float h, float r, Col base, bool pressed);
// The rectangle a glyph may use on such a button (after pressing moves it).
struct Box { float x, y, w, h; float cx() const { return x + w / 2; } float cy() const { return y + h / 2; } };
Box buttonFace(float x, float y, float w, float h, bool pressed);

// A soft panel with an ink rim.
void panel(Img& img, float x, float y, float w, float h, float r, Col top, Col bottom);

// Glyphs: white with an ink rim, centred on (cx, cy) and about s pixels tall.
enum class Glyph {
    ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Play, Pause, Restart, Undo, Close, Check, Star, Trophy, Podium,
    SpeakerOn, SpeakerOff, Person, TwoPeople, TwoPads, Swap, Gamepad, Hand, Globe, Chat, Lock, Gear, Back,
    Question, Info
};
void glyph(Img& img, Glyph g, float cx, float cy, float s, Col fillCol = {1, 1, 1, 1});

// A five-pointed star shape.
Shape starShape(float cx, float cy, float outer, float inner, float rotation = 0);
// A band of a circle between two angles (radians, 0 = right, growing clockwise on screen).
Shape arc(float cx, float cy, float r, float width, float a0, float a1);

// Big title text: white with a thick ink rim and a soft drop.
TextStyle titleText(int size, Col color = {1, 1, 1, 1});
TextStyle labelText(int size, Col color = {1, 1, 1, 1});

// Flags drawn from their shapes.
void flagUK(Img& img, float x, float y, float w, float h);
void flagBR(Img& img, float x, float y, float w, float h);

}  // namespace art
