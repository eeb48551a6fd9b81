/*
 * Tests the form framework's lifecycle: modal showing, destruction through owners, vetoed closing,
 * error boxes, cursor slots and timers. Most tests use PlainForm, whose single label counts
 * presses. FormProbe drives clicks and pointer moves, and ErrorBoxWatcher records each error box
 * raised while it lives. A test that must act while a modal form is up schedules that work with a
 * zero-delay single-shot timer before calling ShowModal, because ShowModal does not return until
 * the form closes.
 */
#include <gtest/gtest.h>

#include <QBitmap>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "FormProbe.h"
#include "ui/TApplication.h"
#include "ui/TForm.h"
#include "ui/TLabel.h"
#include "ui/TScreen.h"
#include "ui/TTimer.h"

namespace {

// The label covers the whole 200 x 100 client area, so any press inside the form lands on it and
// increments presses.
class PlainForm : public Ui::TForm {
  public:
    explicit PlainForm(Ui::TForm* owner = nullptr) : Ui::TForm(owner) {
        SetClientSize(200, 100);
        hits = Add<Ui::TLabel>("Hits");
        hits->SetBounds(0, 0, 200, 100);
        hits->OnMouseDown = [this](Ui::TComponent*, Ui::TMouseButton, Ui::TShiftState, int, int) {
            ++presses;
        };
    }

    Ui::TLabel* hits;
    int presses = 0;
};

TEST(Modality, ShowModalBlocksAndOtherWindowsGetNoInput) {
    PlainForm owner;
    Testing::FormProbe ownerProbe(owner);
    PlainForm* modal = Ui::TForm::Create<PlainForm>(&owner);
    modal->SetPosition(Ui::TPosition::poScreenCenter);

    int ownerPressesDuringModal = -1;
    bool returned = false;
    // Runs inside ShowModal's loop. The click on the owner must leave presses at 0, and Close is
    // what lets ShowModal return.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(returned);
        ownerProbe.Click({50, 50});
        ownerPressesDuringModal = owner.presses;
        modal->Close();
    });
    modal->ShowModal();
    returned = true;

    EXPECT_EQ(ownerPressesDuringModal, 0);
    EXPECT_FALSE(modal->isVisible());
    // The centred position is derived from the client size: for a 1024 x 768 screen it is (412,
    // 334).
    EXPECT_EQ(modal->pos(),
              QPoint((Ui::Screen().Width() - 200) / 2, (Ui::Screen().Height() - 100) / 2));
    ownerProbe.Click({50, 50});
    EXPECT_EQ(owner.presses, 1);
    delete modal;
}

TEST(Ownership, OwnedFormsAreDestroyedWithTheirOwner) {
    auto* owner = new PlainForm();
    QPointer<PlainForm> page = Ui::TForm::Create<PlainForm>(owner);
    QPointer<PlainForm> item = Ui::TForm::Create<PlainForm>(page);
    page->Show();
    // The item page is owned by the page, not by owner directly, so both QPointers turning null
    // shows that destruction passes down the whole chain.
    delete owner;
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(item.isNull());
}

TEST(Closing, CloseQueryCanRefuseEveryRequest) {
    PlainForm form;
    int closes = 0;
    // The veto must stop both paths, Close and Qt's close, before OnClose runs or the form hides.
    form.OnCloseQuery = [](Ui::TComponent*, bool& canClose) { canClose = false; };
    form.OnClose = [&](Ui::TComponent*, Ui::TCloseAction&) { ++closes; };
    Testing::FormProbe probe(form);
    form.Close();
    form.close();  // as the window system asks
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(closes, 0);

    form.OnCloseQuery = nullptr;
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closes, 1);
}

// A full stop is appended unless the message is empty or its last character is at or below '.'.
// For example ')' (0x29), '.' and '!' stay as they are, while '/' (0x2F) gets one. "\xFF" also
// gets one, so bytes compare as unsigned.
TEST(ErrorBox, AddsAFullStopOnlyAfterCharactersAboveTheDot) {
    struct Row {
        const char* message;
        const char* shown;
    };
    for (const Row& row : {Row{"Cannot open file a.bmp", "Cannot open file a.bmp."},
                           Row{"List index out of bounds (0)", "List index out of bounds (0)"},
                           Row{"Done.", "Done."}, Row{"Stop!", "Stop!"}, Row{"path/", "path/."},
                           Row{"\xFF", "\xFF."}, Row{"", ""}}) {
        EXPECT_EQ(Ui::TApplication::ErrorBoxText(row.message), row.shown) << row.message;
    }
}

TEST(ErrorBox, EscapingErrorsAreShownAndTheProgramCarriesOn) {
    PlainForm form;
    // OnMouseDown still counts each press before OnClick throws, which is why presses reaches 2.
    // The message keeps no full stop because it ends in ')'.
    form.hits->OnClick = [](Ui::TComponent*) {
        throw std::runtime_error("List index out of bounds (0)");
    };
    Testing::FormProbe probe(form);
    Testing::ErrorBoxWatcher watcher;
    probe.Click({20, 20});
    probe.Click({20, 20});
    ASSERT_EQ(watcher.Boxes().size(), 2u);
    EXPECT_EQ(watcher.Boxes()[0].caption, "Zarvinex DemoCD");
    EXPECT_EQ(watcher.Boxes()[0].text, "List index out of bounds (0)");
    EXPECT_EQ(form.presses, 2);
}

class FailingCreateForm : public PlainForm {
  public:
    explicit FailingCreateForm(Ui::TForm* owner) : PlainForm(owner) {
        // The caption is set before the throw, so the test can show that Create hands back the
        // partly built form after the error box.
        OnCreate = [this](Ui::TComponent*) {
            hits->SetCaption("read so far");
            throw std::runtime_error("Cannot open file data\\x.d");
        };
    }
};

TEST(ErrorBox, ErrorInCreationHandlerIsShownAndTheFormStillExists) {
    Testing::ErrorBoxWatcher watcher;
    std::unique_ptr<FailingCreateForm> form(Ui::TForm::Create<FailingCreateForm>(nullptr));
    ASSERT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_EQ(watcher.Boxes()[0].text, "Cannot open file data\\x.d.");
    EXPECT_EQ(form->hits->Caption(), "read so far");
}

Ui::TCursorHandle MakeCursor() {
    // A 32 x 32 bitmap with every bit set, given as a one-frame cursor with hot spot (3, 4), so
    // its shape and hot spot can be recognised.
    QBitmap bits(32, 32);
    bits.fill(Qt::color1);
    return std::make_shared<Ui::TCursorImage>(
        std::vector<Ui::TCursorFrame>{{QCursor(bits, bits, 3, 4), 0}});
}

TEST(CursorTable, ControlsShowTheirSlotOrTheArrow) {
    PlainForm form;
    auto* plain = form.Add<Ui::TLabel>("Plain");
    plain->SetBounds(100, 0, 100, 100);
    // Narrowing hits to x 0..99 leaves x 100..199 to Plain, which has the default cursor.
    form.hits->SetWidth(100);
    form.hits->SetCursor(1);
    Testing::FormProbe probe(form);
    Ui::Screen().SetCursors(1, nullptr);

    probe.Move({20, 20});
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);  // slot 1 is empty

    const Ui::TCursorHandle own = MakeCursor();
    Ui::Screen().SetCursors(1, own);
    EXPECT_EQ(Ui::Screen().Cursors(1), own);
    // A new slot image shows only after a move, yet emptying the slot below resets the cursor to
    // the arrow without one.
    probe.Move({21, 20});
    EXPECT_EQ(form.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(form.cursor().hotSpot(), QPoint(3, 4));

    probe.Move({150, 20});  // a control with the default cursor
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);

    probe.Move({20, 20});
    Ui::Screen().SetCursors(1, nullptr);  // storing nothing empties the slot
    EXPECT_EQ(Ui::Screen().Cursors(1), nullptr);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

TEST(Timer, TicksOnlyWhileEnabledAndSurvivesAFailingTick) {
    Ui::TTimer timer;
    int ticks = 0;
    timer.SetEnabled(false);
    timer.SetInterval(5);
    timer.SetOnTimer([&](Ui::TComponent*) {
        // Only the first tick throws. One error box then shows that ticking carried on to a third
        // tick.
        if (++ticks == 1) {
            throw std::runtime_error("tick failed");
        }
    });
    QTest::qWait(30);
    EXPECT_EQ(ticks, 0);

    Testing::ErrorBoxWatcher watcher;
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
    timer.SetEnabled(false);
    EXPECT_EQ(watcher.Boxes().size(), 1u);
    const int stopped = ticks;
    QTest::qWait(30);
    EXPECT_EQ(ticks, stopped);
}

// A held arrow scrolls its second line 600 ms after the press and then one
// every 100 ms. A timer allowed to round its deadline to the clock's marks,
// as Qt's coarse timers do by up to 5 %, would scroll early.
TEST(Timer, NeverTicksBeforeItsTime) {
    using namespace std::chrono;
    constexpr int kFirst = 600;
    constexpr int kRepeat = 100;
    constexpr int kRepeats = 5;
    Ui::TTimer timer;
    timer.SetEnabled(false);
    timer.SetInterval(kFirst);
    QElapsedTimer clock;
    std::vector<qint64> ticks;
    timer.SetOnTimer([&](Ui::TComponent*) {
        ticks.push_back(clock.nsecsElapsed());
        if (ticks.size() == 1) {
            // Restarting the clock at the first tick measures repeats from it, so repeat k must
            // come at least k x 100 ms later.
            clock.start();
            timer.SetInterval(kRepeat);
        } else if (ticks.size() == 1 + kRepeats) {
            timer.SetEnabled(false);
        }
    });
    // Coarse deadlines of 600 ms snap to the 200-ms marks of the monotonic
    // clock; starting just past such a mark is where they would come early.
    const auto phase = [&] {
        return (duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() +
                kFirst) %
               200;
    };
    // Starts the timer only when now + 600 ms falls 20 to 60 ms past a 200-ms mark, which is where
    // a rounded deadline would land early.
    while (phase() < 20 || phase() > 60) {
        std::this_thread::sleep_for(milliseconds(1));
    }
    clock.start();
    timer.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer.Enabled(); }, 5000));
    EXPECT_GE(ticks[0], kFirst * 1'000'000LL);
    for (int k = 1; k <= kRepeats; ++k) {
        EXPECT_GE(ticks[static_cast<std::size_t>(k)], k * kRepeat * 1'000'000LL) << "repeat " << k;
    }
}

}  // namespace
