#pragma once

#include <string>
#include <vector>

#include "tools/figures/Figure.h"

namespace tools::figures {

// The facings of the body animations: seen from the front (walking down the
// screen), from behind (walking up) and from the side, facing screen right
// (the game mirrors it for the left).
enum class View
{
    Down,
    Up,
    Along
};

double YawOf(View view);

// One gait's cycle: frames, seconds per frame, and the distance the body
// covers in one frame, which the feet match so that they do not slide.
struct Gait
{
    int frames = 10;
    double time = 0.09;
    double step = 9;       // pixels per frame along the facing
    double stance = 0.6;   // part of the cycle a foot is on the ground
    double lift = 14;      // the swinging foot's height
    double bob = 2;        // the pelvis's rise and fall
    double crouch = 0;     // the pelvis lowered
    double lean = 3;       // the torso pitched forward
    double armSwing = 22;  // degrees
    double elbow = 15;     // forearm bend, degrees
    double headPitch = 0;
};

// One animation: its frames' poses, frame times and frame size; the anchor
// (the feet) is the bottom centre of the frame, raised by the look's margin.
struct Motion
{
    std::string name;
    int width = 0, height = 0;
    std::vector<Pose> poses;
    std::vector<double> times;
    // Door passages through a door leaf: per frame how far the leaf is open
    // (0 shut, 1 to 3 wide open), to be drawn under the figure; empty
    // otherwise. The way out shows the leaf mirrored, as the game mirrors it.
    std::vector<int> door;
    bool doorMirrored = false;
};

// What the motions need to know of a character besides his look.
struct Body
{
    Look look;
    int width = 150, height = 200;  // frame size of the body animations
    Gait walk, run, crouch;
    Face face;                      // his usual mood
    // Offsets of the turns (the game moves the character by them when the
    // turn ends; the frames move him the same way).
    double turnAcross = 30;         // right-left turns, along x
    double turnToUpX = 14, turnToUpY = 10;      // along to up
    double turnFromUpX = 14, turnFromUpY = 10;  // up to along
    double turnUpDown = 10;         // down to up, along y
};

// A pose of a gait at phase 0..1 of its cycle.
Pose GaitPose(const Body& body, const Gait& gait, double phase, View view);

Motion Cycle(const Body& body, const Gait& gait, View view, const std::string& name);
Motion Stand(const Body& body, View view, const std::string& name);
Motion WaitAtDoor(const Body& body, View view, const std::string& name);

// The turns, drawn unmirrored as the game plays them without mirroring.
Motion TurnRightLeft(const Body& body);   // facing left, turning to face right
Motion TurnLeftUp(const Body& body, bool inPlace);  // facing left, turning away
Motion TurnUpDown(const Body& body);      // facing the viewer, turning away
Motion TurnUpLeft(const Body& body);      // facing away, turning to the left

// Door passages, drawn as the game shows them unmirrored, anchored at the
// door's point. A door's direction is the way one walks into it: up into the
// back wall, down out of the room's front edge, right into the right wall.
enum class DoorKind
{
    Door,  // a door leaf: the hand goes to the handle first
    Arch   // an open passage
};
struct DoorGeometry
{
    // Side doors, as a door in the right wall: the in point (-inX, inY) and
    // the out point (-outX, outY) from the door's point (negative y: above
    // it); the jamb that hides the figure stands jamb right of the door's point.
    double inX = 70, inY = -20, outX = 110, outY = -10, jamb = 20;
    // Front-edge doors: the in and out points lie this far above the door's point.
    double up = 40;
    // The height of a side door's picture above its point: frames that show
    // its leaf are at least this high.
    double leafHeight = 0;
};
// The way out begins with empty frames while the way in plays at the other
// door.
Motion Passage(const Body& body, DoorKind kind, int direction, bool in, const DoorGeometry& geometry,
               const std::string& name);

// Reactions.
Motion Unknown(const Body& body);     // a shrug, with a question mark
Motion Happy(const Body& body);       // jumping for joy
Motion Afraid(const Body& body);      // cowering, trembling (loops)
Motion ShowKulak(const Body& body);   // shaking his fist
Motion Beating(const Body& body);     // the brawl cloud
// Bottom margin under the feet, so that the near foot never leaves the frame.
double FootMargin(const Look& look);

}  // namespace tools::figures
