/*
 * Plays a character's turn from one facing to another and moves him to the spot where the turn
 * leaves him. Setup must run before the state is entered, because Enter derives the animation, the
 * mirroring and the end point from the stored directions and turn point, together with the owner's
 * door offsets. While the animation runs, the owner keeps his old position and direction and the
 * turn is drawn at the start point. When it finishes, Update writes the new facing and place to
 * the owner and hands over to a new ManMove.
 */
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/GraphicsLayer.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/characters/ManStates.h"

namespace {

// Mirror value that draws the turn mirrored in x.
constexpr int kMirrored = 3;
// A coordinate of the turn point that is not given.
constexpr float kNotGiven = -1.0f;

}  // namespace

ManChangeDirection::ManChangeDirection() : GameState<Man>("ChangeDirection") {}

void ManChangeDirection::Setup(int fromDirection, int toDirection, const Point2DF& newTurnPoint)
{
    from = fromDirection;
    to = toDirection;
    turnPoint = newTurnPoint;
}

void ManChangeDirection::Enter()
{
    start = owner->position;
    const Point2DF p = owner->position.GetPoint();
    end = p;
    mirror = 0;

    const Point2DF u = owner->upDownDpos;
    const Point2DF lr = owner->leftRightDpos;
    const Point2DF fa = owner->frontAlongDpos;
    const Point2DF af = owner->alongFrontDpos;

    // The turn's animation binding (empty for none), whether it plays
    // backward, and where the character stands afterwards.
    QFString binding;
    bool backward = false;
    // Packs both directions into one number that is unique while each lies in 0..3: right to up is
    // 3 * 4 + 0 = 12, down to left is 1 * 4 + 2 = 6.
    switch (from * 4 + to)
    {
    case Man::Right * 4 + Man::Left:
        binding = "turn_right_left";
        mirror = kMirrored;
        end = Point2DF(p.x - lr.x, p.y - lr.y);
        break;
    case Man::Right * 4 + Man::Up:
        mirror = kMirrored;
        // Without an x to turn at, the binding stays empty and the turn has no animation. Having
        // passed that x picks the special animation: walking right at 310 with the turn at 300 is
        // past it, at 290 is not.
        if (turnPoint.x != kNotGiven)
        {
            if (p.x > turnPoint.x)
                binding = "turn_left_up_special";
            else
            {
                binding = "turn_left_up";
                // Only the y offset lasts here: x is known to be given in this branch and replaces
                // end.x below.
                end = Point2DF(p.x + af.x, p.y - af.y);
            }
        }
        break;
    case Man::Right * 4 + Man::Down:
        binding = "turn_left_up";
        end = Point2DF(p.x + af.x, p.y + af.y);
        break;
    case Man::Left * 4 + Man::Right:
        binding = "turn_right_left";
        end = Point2DF(p.x + lr.x, p.y + lr.y);
        break;
    case Man::Left * 4 + Man::Up:
        if (turnPoint.x != kNotGiven)
        {
            // The same test seen from the other side: walking left, he has passed the turn point
            // once his x is smaller.
            if (p.x < turnPoint.x)
                binding = "turn_left_up_special";
            else
            {
                binding = "turn_left_up";
                end = Point2DF(p.x - af.x, p.y - af.y);
            }
        }
        break;
    case Man::Left * 4 + Man::Down:
        binding = "turn_left_up";
        end = Point2DF(p.x - af.x, p.y + af.y);
        break;
    case Man::Up * 4 + Man::Down:
        binding = "turn_up_down";
        // Up to down is the down to up animation played from its end, so one binding serves both
        // turns.
        backward = true;
        end = Point2DF(p.x + u.x, p.y + u.y);
        break;
    case Man::Up * 4 + Man::Right:
        binding = "turn_up_left";
        mirror = kMirrored;
        end = Point2DF(p.x + fa.x, p.y - fa.y);
        break;
    case Man::Up * 4 + Man::Left:
        binding = "turn_up_left";
        end = Point2DF(p.x - fa.x, p.y - fa.y);
        break;
    case Man::Down * 4 + Man::Up:
        binding = "turn_up_down";
        end = Point2DF(p.x - u.x, p.y - u.y);
        break;
    case Man::Down * 4 + Man::Left:
        binding = "turn_up_left";
        end = Point2DF(p.x - fa.x, p.y + fa.y);
        break;
    case Man::Down * 4 + Man::Right:
        binding = "turn_up_left";
        mirror = kMirrored;
        end = Point2DF(p.x + fa.x, p.y + fa.y);
        break;
    default:
        break;
    }
    // Directions outside 0..3 fold into the cases above; they turn nothing.
    if (from < Man::Up || from > Man::Right || to < Man::Up || to > Man::Right)
    {
        // For example, from 0 and to 6 also make 6, the key of down to left, so whatever the
        // switch chose is undone.
        binding = QFString();
        mirror = 0;
        end = p;
    }

    if (binding.IsEmpty())
        // No animation: the player counts as finished and the turn ends at
        // the first update.
        player.SetObject(nullptr);
    else if (backward)
        player.PlayAnimation(owner->GetAnim(binding), GameNames::LevelCash, IUnidirectionalPlayer::RepeatOnce, -1);
    else
        player.PlayAnimation(owner->GetAnim(binding), GameNames::LevelCash);

    owner->speed = Point2DF(6.0f, 0.0f);
    // The forward call above names no repeat mode, and Update waits for the player to finish,
    // which a looping animation would not do.
    player.SetRepeatMode(IUnidirectionalPlayer::RepeatOnce);

    // Applied last so that a given coordinate wins over the offsets, each axis by itself: from
    // (290, 400) facing right and turning up with offsets (14, 10) and turn point (300, -1), the
    // end is (304, 390) first and (300, 390) after this.
    if (turnPoint.x != kNotGiven)
        end.x = turnPoint.x;
    if (turnPoint.y != kNotGiven)
        end.y = turnPoint.y;
}

void ManChangeDirection::Update(double dt)
{
    player.Update(dt);
    if (!player.IsFinished())
        return;
    // Facing and place are written before the change of state, so the walk goes on from the new
    // ones. The stack deletes popped states, so keep the change as the last step.
    owner->direction = to;
    owner->position.SetPoint(end);
    manager->ChangeState(new ManMove);
}

void ManChangeDirection::Draw(GraphicsLayer* layer)
{
    if (!layer)
        return;
    Transform transform;
    if (mirror == kMirrored)
        transform.Mirror(1);
    owner->GetDepthScale(transform);
    // Uses the stored start with the same bottom centre anchor as the standing body, so the feet
    // stay put until the turn is over.
    layer->DrawAnimPlayer(&player, start.ToScreen(), BOTTOM_WCENTER, transform);
}
