/*
 * Drives a form's mouse routing through a probe that feeds pointer moves, presses, releases and
 * double clicks, and checks which control's handlers run and with what local coordinates.
 * RoutingForm gives named controls handlers that each append one line to its shared log, so the
 * order of the lines is the order of delivery. The table test replays each row's steps from a
 * common start and compares the whole log. Two further tests cover an exception thrown from a
 * click and moves over a windowed control while another button is held.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FormProbe.h"
#include "ui/TButton.h"
#include "ui/TForm.h"
#include "ui/TLabel.h"
#include "ui/TShape.h"

namespace {

using Ui::TComponent;
using Ui::TControl;
using Ui::TMouseButton;
using Ui::TShiftState;

// A 200 x 100 form: A and B with every handler, C without any handler
// partly over A, and H hidden over B.
class RoutingForm : public Ui::TForm {
  public:
    // C is added after A, and the overlap row expects the later control to receive input where the
    // two meet.
    RoutingForm() : Ui::TForm(nullptr) {
        SetClientSize(200, 100);
        Record(Add<Ui::TLabel>("A"), 10, 10, 50, 30);
        Record(Add<Ui::TShape>("B"), 70, 10, 50, 30);
        // C gets bounds but no handlers, so nothing it receives can reach the log.
        Add<Ui::TShape>("C")->SetBounds(40, 20, 40, 30);
        TControl* hidden = Add<Ui::TLabel>("H");
        Record(hidden, 90, 10, 50, 30);
        // H keeps its logging handlers but is hidden, so any line naming H would show that a
        // hidden control got input; kInB lies inside both H and B.
        hidden->Hide();
    }

    // Every handler of every recorded control appends here, so one vector shows the interleaving
    // across controls.
    std::vector<std::string> log;

  private:
    // Any button other than left or right prints as M.
    static std::string Button(TMouseButton button) {
        return button == TMouseButton::mbLeft ? "L" : button == TMouseButton::mbRight ? "R" : "M";
    }

    void Record(TControl* control, int left, int top, int width, int height) {
        control->SetBounds(left, top, width, height);
        const std::string name = control->Name();
        // The name is captured by value, and the shift state is checked only for ssDouble, which
        // adds " double", e.g. "A down L double 5,5".
        control->OnMouseDown = [this, name](TComponent*, TMouseButton b, TShiftState s, int x,
                                            int y) {
            log.push_back(name + " down " + Button(b) + (s & Ui::ssDouble ? " double " : " ") +
                          std::to_string(x) + "," + std::to_string(y));
        };
        control->OnMouseUp = [this, name](TComponent*, TMouseButton b, TShiftState, int x, int y) {
            log.push_back(name + " up " + Button(b) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        };
        control->OnMouseMove = [this, name](TComponent*, TShiftState, int x, int y) {
            log.push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
        };
        // Click takes no coordinates; the rows expect its line after the down line and before the
        // up line.
        control->OnClick = [this, name](TComponent*) { log.push_back(name + " click"); };
    }
};

// button defaults to left, so only rows that name Qt::RightButton change it; DoubleClick steps use
// only the point.
struct Step {
    enum Kind { Move, Press, Release, DoubleClick } kind;
    QPoint point;
    Qt::MouseButton button = Qt::LeftButton;
};

struct RoutingCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

// gtest calls this to print a failing row's parameter, so the row shows as its name instead of its
// bytes.
void PrintTo(const RoutingCase& row, std::ostream* out) {
    *out << row.name;
}

class MouseRouting : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(MouseRouting, DeliversEventsAsTheDesignSays) {
    RoutingForm form;
    Testing::FormProbe probe(form);
    // Puts the pointer outside every control first so each row starts from the same state, then
    // drops anything logged before the row's own steps.
    probe.Move({195, 95});  // over no control
    form.log.clear();
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Move:
                probe.Move(step.point);
                break;
            case Step::Press:
                probe.Press(step.point, step.button);
                break;
            case Step::Release:
                probe.Release(step.point, step.button);
                break;
            case Step::DoubleClick:
                probe.DoubleClick(step.point);
                break;
        }
    }
    // Compares the whole sequence, so an extra, missing or reordered event fails the row.
    EXPECT_EQ(form.log, GetParam().expected);
}

// A's corner is at (10, 10), so form (15, 15) is A-local (5, 5); a captured control gets
// coordinates local to it, so kInB reads as (90, 10) and kOutside as (-30, 140) in A's rows.
const QPoint kInA{15, 15};      // A at (5, 5)
// B starts at x 70, so 100 - 70 = 30; H spans x 90 to 140 and would see (10, 10) if it were shown.
const QPoint kInB{100, 20};     // B at (30, 10), under the hidden H
// A spans x 10 to 60 and y 10 to 40, C spans x 40 to 80 and y 20 to 50, so (50, 25) lies inside
// both.
const QPoint kOverlap{50, 25};  // C lies over A here
// Left of and below the 200 x 100 client area.
const QPoint kOutside{-20, 150};

// Rows with a left press expect capture: later moves and the release go to A wherever the pointer
// is, and a click only when released over A. Right-button rows expect neither capture nor click.
// The name generator uses each row's name, so names must stay unique and valid as gtest names.
INSTANTIATE_TEST_SUITE_P(
    Table, MouseRouting,
    // The pointer always moves to a place before a button acts there, as a
    // real pointer does.
    ::testing::Values(
        RoutingCase{"ClickOnOneControl",
                    {{Step::Move, kInA}, {Step::Press, kInA}, {Step::Release, kInA}},
                    {"A move 5,5", "A down L 5,5", "A click", "A up L 5,5"}},
        RoutingCase{
            "PressHereReleaseThere",
            {{Step::Move, kInA}, {Step::Press, kInA}, {Step::Move, kInB}, {Step::Release, kInB}},
            {"A move 5,5", "A down L 5,5", "A move 90,10", "A up L 90,10"}},
        RoutingCase{
            "DragOutAndBack",
            {{Step::Move, kInA},
             {Step::Press, kInA},
             {Step::Move, kInB},
             {Step::Move, kInA},
             {Step::Release, kInA}},
            {"A move 5,5", "A down L 5,5", "A move 90,10", "A move 5,5", "A click", "A up L 5,5"}},
        RoutingCase{"RightButtonNeverClicks",
                    {{Step::Move, kInA},
                     {Step::Press, kInA, Qt::RightButton},
                     {Step::Release, kInA, Qt::RightButton}},
                    {"A move 5,5", "A down R 5,5", "A up R 5,5"}},
        RoutingCase{"RightButtonIsNotCaptured",
                    {{Step::Move, kInA},
                     {Step::Press, kInA, Qt::RightButton},
                     {Step::Move, kInB},
                     {Step::Release, kInB, Qt::RightButton}},
                    {"A move 5,5", "A down R 5,5", "B move 30,10", "B up R 30,10"}},
        RoutingCase{"ControlWithoutHandlersSwallowsInput",
                    {{Step::Move, kOverlap}, {Step::Press, kOverlap}, {Step::Release, kOverlap}},
                    {}},
        RoutingCase{"HiddenControlLetsInputThrough",
                    {{Step::Move, kInB}, {Step::Press, kInB}, {Step::Release, kInB}},
                    {"B move 30,10", "B down L 30,10", "B click", "B up L 30,10"}},
        RoutingCase{"CaptureOutlivesLeavingTheWindow",
                    {{Step::Move, kInA},
                     {Step::Press, kInA},
                     {Step::Move, kOutside},
                     {Step::Release, kOutside}},
                    {"A move 5,5", "A down L 5,5", "A move -30,140", "A up L -30,140"}},
        RoutingCase{"CapturedControlGetsOtherButtons",
                    {{Step::Move, kInA},
                     {Step::Press, kInA},
                     {Step::Move, kInB},
                     {Step::Press, kInB, Qt::RightButton},
                     {Step::Release, kInB, Qt::RightButton},
                     {Step::Move, kInA},
                     {Step::Release, kInA}},
                    {"A move 5,5", "A down L 5,5", "A move 90,10", "A down R 90,10", "A up R 90,10",
                     "A move 5,5", "A click", "A up L 5,5"}},
        RoutingCase{"DoubleClickClicksOnce",
                    {{Step::DoubleClick, kInA}},
                    {"A move 5,5", "A down L 5,5", "A click", "A up L 5,5", "A down L double 5,5",
                     "A up L 5,5"}}),
    [](const ::testing::TestParamInfo<RoutingCase>& row) { return std::string(row.param.name); });

// An error escaping a click reaches the error box and ends the release
// there: the release handler does not run, as on the old platform, where a
// button's box thus stays dark after a failed print.
TEST(MouseRoutingErrors, AnErrorInTheClickSkipsTheReleaseHandler) {
    Testing::ErrorBoxWatcher errorBoxes;
    RoutingForm form;
    // The first control added is A; replacing its OnClick drops A's logging click handler, so the
    // log can only show whether the up handler ran.
    form.Controls().front()->OnClick = [](TComponent*) { throw std::runtime_error("No printer"); };
    Testing::FormProbe probe(form);
    probe.Move(kInA);
    probe.Click(kInA);
    // Down is logged, then the throwing click ends the release, so no up line follows.
    EXPECT_EQ(form.log, (std::vector<std::string>{"A move 5,5", "A down L 5,5"}));
    ASSERT_EQ(errorBoxes.Boxes().size(), 1u);
    // The box shows the exception's message with a full stop added.
    EXPECT_EQ(errorBoxes.Boxes().front().text, "No printer.");
}

// While another button is held, Qt keeps the mouse with the form that was
// pressed; a move over a windowed control still reaches that control, as it
// reached the window under the pointer on the old platform.
TEST(MouseRoutingWindowed, MovesReachTheWindowedControlBeneath) {
    RoutingForm form;
    // W is placed at x 150 to 190 and y 60 to 90, clear of A, B, C and H.
    auto* windowed = form.Add<Ui::TButton>("W");
    windowed->SetBounds(150, 60, 40, 30);
    std::vector<std::string> moves;
    windowed->OnMouseMove = [&moves](TComponent*, TShiftState, int x, int y) {
        moves.push_back(std::to_string(x) + "," + std::to_string(y));
    };
    Testing::FormProbe probe(form);
    probe.Move(kInA);
    // A right press on A: right buttons are not captured, so the move below is routed by position.
    probe.Press(kInA, Qt::RightButton);
    probe.Move(QPoint(160, 70));
    probe.Release(QPoint(160, 70), Qt::RightButton);
    // (160, 70) less W's corner (150, 60) gives (10, 10); exactly one line means the release added
    // none.
    EXPECT_EQ(moves, std::vector<std::string>{"10,10"});
}

}  // namespace
