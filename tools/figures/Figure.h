#pragma once

#include <functional>

#include "tools/art/CairoCanvas.h"

namespace tools::figures {

using art::CairoCanvas;
using art::Colour;

// How one character looks: body proportions in pixels at scale 1 and the
// colours of his clothes. The body is a small 3D skeleton projected through a
// camera that looks slightly down on the floor, so one pose serves every
// facing.
struct Look
{
    enum class Hair
    {
        CapOverGinger,  // a cap with a visor over short hair
        BaldWithFringe  // a bald crown, a fringe of hair round the back
    };

    double thigh = 42, shin = 40, ankle = 5, foot = 18;
    double hipHalf = 9;                  // hip joints from the middle
    double spine = 52;                   // pelvis to the base of the neck
    double neck = 7, head = 17;          // neck length, head radius
    double shoulderHalf = 17;            // shoulder joints from the middle
    double upperArm = 29, forearm = 27, hand = 6;
    double limb = 11, arm = 9, shoe = 10;  // stroke widths
    // Torso cross-sections (half width, half depth, forward bulge) at the
    // hips, the belly and the chest.
    double hipW = 13, hipD = 9, bellyW = 14, bellyD = 9, bellyFwd = 0, chestW = 18, chestD = 9;

    Colour skin, hair, shirt, shirtStripe, trousers, shoes, shoeSole, cap, brace, outline;
    bool stripes = false;    // horizontal stripes on the shirt
    bool sleeves = true;     // short sleeves over the upper arms
    bool braces = false;     // braces over the shirt, crossed on the back
    bool moustache = false;  // a thick moustache
    bool freckles = false;
    double browAnger = 0;  // 0 calm brows, 1 a hard frown (added to the pose's)
    Hair hairStyle = Hair::CapOverGinger;
};

// One arm: absolute directions of the upper arm and the forearm, as angles in
// degrees from hanging straight down: swing (positive forward) and raise
// (positive away from the body, sideways).
struct Arm
{
    double swing = 0, raise = 8, foreSwing = 10, foreRaise = 6;
    bool fist = false;
};

// One leg: where the ankle is, relative to where it stands (forward z, up y
// above its standing height, outward x), and the foot's pitch (toe up,
// degrees). The knee is found by bending the leg forward.
struct Leg
{
    double z = 0, y = 0, x = 0;
    double toe = 0;
};

// A face's mood.
struct Face
{
    double smile = 0.4;  // -1 a frown .. 1 a broad grin
    double open = 0;     // 0 closed mouth .. 1 wide open
    double brows = 0;    // -1 raised (worried) .. 0 calm .. 1 angry (added to the look's)
    double lids = 0;     // 0 open eyes .. 1 shut
    double lookX = 0, lookY = 0;  // gaze, -1..1
};

// A whole pose of the figure in one frame.
struct Pose
{
    double yaw = 0;         // facing: 0 the viewer, 90 screen right, 180 away, -90 left
    double x = 0, y = 0;    // where the feet stand, from the frame's anchor (y down)
    double scale = 1;       // an extra size factor (going away through a door)
    double alpha = 1;       // the figure's opacity
    double dark = 0;        // 0 .. 1 towards black (inside a dark doorway)
    double pelvisUp = 0;    // the pelvis raised (negative: lowered) from its standing height
    double pelvisFwd = 0;   // the pelvis moved forward
    double lift = 0;        // the whole figure off the ground (jumps)
    double lean = 0;        // torso pitched forward, degrees
    double side = 0;        // torso bent to the figure's left, degrees
    double headPitch = 0;   // head nodded down, degrees
    double headYaw = 0;     // head turned to the figure's left, degrees
    Leg legs[2];            // left, right
    Arm arms[2];            // left, right
    Face face;
    // Clip: only what lies between clipLeft and clipRight and above
    // clipBottom (relative to the anchor) is shown; going through doors.
    double clipLeft = -1e9, clipRight = 1e9, clipBottom = 1e9;
    // Drawn over the figure, in frame coordinates relative to the anchor.
    std::function<void(CairoCanvas&, double ax, double ay)> overlay;
};

// Draws the figure so that its feet point (pose.x, pose.y) lands at (ax + pose.x,
// ay + pose.y) of the canvas.
void DrawFigure(CairoCanvas& canvas, double ax, double ay, const Look& look, const Pose& pose);

// The height of the figure standing, from the ground to the top of the head.
double StandingHeight(const Look& look);

}  // namespace tools::figures
