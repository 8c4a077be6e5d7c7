/*
 * Builds the bodies of the two characters for the movies, as plain data without any drawing. Each
 * function fills a fresh Body: limb sizes and colours in its look, then the face, the overall
 * size, the gaits and the turns. Nothing is shared between them, so a caller may change the result
 * without touching later ones.
 */
#include "tools/movies/Scenes.h"

namespace tools::movies {

using figures::Body;
using figures::Look;
using art::Colour;

// The demo's two characters as the figures tool draws them in the game
// (tools/figures/Figures.cpp): keep their looks the same.


Body HeroBody()
{
    Body b;
    // l refers to b.look, so these lines write straight into the body that is returned. Fields not
    // set here keep the defaults of Look.
    Look& l = b.look;
    l.thigh = 42;
    l.shin = 40;
    l.ankle = 7;
    l.foot = 17;
    l.hipHalf = 8;
    l.spine = 48;
    l.neck = 7;
    l.head = 23;
    l.shoulderHalf = 16;
    l.upperArm = 29;
    l.forearm = 27;
    l.hand = 6;
    l.limb = 11;
    l.arm = 8.5;
    l.shoe = 10;
    l.hipW = 12;
    l.hipD = 10;
    l.bellyW = 13;
    l.bellyD = 10;
    l.chestW = 17;
    l.chestD = 11;
    l.skin = Colour::Rgb(250, 208, 172);
    l.hair = Colour::Rgb(232, 118, 34);
    l.shirt = Colour::Rgb(52, 168, 72);
    l.shirtStripe = Colour::Rgb(252, 214, 58);
    l.trousers = Colour::Rgb(48, 92, 188);
    l.shoes = Colour::Rgb(246, 246, 246);
    l.shoeSole = Colour::Rgb(214, 40, 40);
    l.cap = Colour::Rgb(222, 38, 38);
    l.outline = Colour::Rgb(24, 20, 30);
    l.stripes = true;
    l.freckles = true;
    b.face.smile = 0.6;
    b.width = 150;
    b.height = 212;
    // The gaits are filled by position, eleven numbers each, so a change in the order of their
    // fields silently changes the motion.
    b.walk = {10, 0.09, 9, 0.6, 14, 2, 0, 3, 24, 15, 0};
    b.run = {8, 0.055, 18, 0.36, 26, 4, 6, 12, 45, 85, 0};
    b.crouch = {10, 0.1, 4, 0.68, 9, 1, 28, 26, 14, 70, -22};
    b.turnAcross = 30;
    b.turnToUpX = 14;
    b.turnToUpY = 10;
    b.turnFromUpX = 14;
    b.turnFromUpY = 10;
    b.turnUpDown = 10;
    return b;
}

Body NeighbourBody()
{
    Body b;
    Look& l = b.look;
    l.thigh = 48;
    l.shin = 46;
    l.ankle = 9;
    l.foot = 22;
    l.hipHalf = 14;
    l.spine = 66;
    l.neck = 5;
    l.head = 27;
    l.shoulderHalf = 29;
    l.upperArm = 35;
    l.forearm = 33;
    l.hand = 8.5;
    l.limb = 17;
    l.arm = 13;
    l.shoe = 13;
    l.hipW = 25;
    l.hipD = 19;
    // His belly is wider than his chest, 36 against 33, and pushed forward; the hero's is
    // narrower, 13 against 17.
    l.bellyW = 36;
    l.bellyD = 31;
    l.bellyFwd = 13;
    l.chestW = 33;
    l.chestD = 23;
    l.skin = Colour::Rgb(236, 168, 138);
    l.hair = Colour::Rgb(70, 52, 40);
    l.shirt = Colour::Rgb(242, 242, 234);
    l.trousers = Colour::Rgb(112, 76, 44);
    l.shoes = Colour::Rgb(58, 40, 30);
    l.shoeSole = Colour::Rgb(26, 18, 14);
    l.brace = Colour::Rgb(204, 36, 36);
    l.outline = Colour::Rgb(24, 20, 30);
    l.sleeves = false;
    l.braces = true;
    l.moustache = true;
    l.browAnger = 0.75;
    l.hairStyle = Look::Hair::BaldWithFringe;
    // Below zero the mouth turns down; the hero's 0.6 is a smile.
    b.face.smile = -0.7;
    b.width = 190;
    b.height = 248;
    b.walk = {10, 0.1, 8, 0.62, 12, 2.5, 0, 4, 18, 15, 0};
    b.run = {8, 0.06, 16, 0.38, 24, 4, 6, 12, 40, 80, 0};
    b.crouch = {10, 0.11, 3.5, 0.7, 8, 1, 30, 28, 12, 70, -22};
    b.turnAcross = 40;
    b.turnToUpX = 12;
    b.turnToUpY = 8;
    b.turnFromUpX = 16;
    b.turnFromUpY = 10;
    b.turnUpDown = 12;
    return b;
}

}  // namespace tools::movies
