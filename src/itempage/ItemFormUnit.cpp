#include "itempage/ItemFormUnit.h"

#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "articlescroll/ArticleScroll.h"
#include "assets/BuiltInPictures.h"
#include "assets/FontFaces.h"
#include "assets/OwnCursor.h"
#include "assets/PageWindow.h"
#include "assets/Palette.h"
#include "content/TextConversion.h"
#include "disc/DiscPages.h"
#include "mainmenu/MainFormUnit.h"
#include "pictures/PictureFiles.h"
#include "pictures/RichTextPictures.h"
#include "shell/SysReq.h"
#include "ui/EventBinding.h"
#include "ui/MouseInput.h"
#include "ui/TApplication.h"

namespace ItemFormUnit {

TItemForm* ItemForm = nullptr;
std::int32_t ArticleLine = 0;
std::int32_t ArticleMaxLine = 0;
std::int32_t ScrollDirection = 0;
bool ThumbDragging = false;
std::int32_t ThumbGrabY = 0;
bool GalleryMode = false;
std::vector<std::string> PictureList;
std::int32_t PictureNo = 0;

namespace {

// The wheel's turn not yet a whole step: touchpads turn it by parts.
std::int32_t WheelRest = 0;

using Ui::TComponent;
using Ui::TMouseButton;
using Ui::TShiftState;

constexpr char kPrintJobTitle[] = "Article";
// A held arrow repeats after this long, then at the second pace.
constexpr int kFirstRepeatMs = 600;
constexpr int kRepeatMs = 100;

constexpr QRect ToRect(DiscPages::TFrame frame) {
    return {frame.left, frame.top, frame.width, frame.height};
}
constexpr QRect kFrameAtRest = ToRect(DiscPages::kFrameAtRest);
constexpr QRect kFrameEnlarged = ToRect(DiscPages::kFrameEnlarged);

// Wingdings glyphs of the arrows and the scroll thumb.
constexpr char kUpArrow = '\xE9';
constexpr char kDownArrow = '\xEA';
constexpr char kLeftArrow = '\xE7';
constexpr char kRightArrow = '\xE8';
constexpr char kFilledCircle = '\x6C';

void SetBounds(Ui::TControl& control, const QRect& bounds) {
    control.SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
}

void SetFont(Ui::TFont& font, const char* face, Ui::TFontCharset charset, int height, bool bold,
             Ui::TColor color) {
    font.SetName(face);
    font.SetCharset(charset);
    font.SetHeight(height);
    font.SetBold(bold);
    font.SetColor(color);
}

// The labels whose text comes from the disc: transparent, drawn from the
// top-left corner, with the program's cursor.
Ui::TLabel* AddTextLabel(Ui::TForm& form, const char* name, QRect bounds) {
    auto* label = form.Add<Ui::TLabel>(name);
    SetBounds(*label, bounds);
    label->SetTransparent(true);
    label->SetCursor(Assets::kOwnCursor);
    label->SetCaption(name);
    return label;
}

Ui::TShape* AddShape(Ui::TForm& form, const char* name, QRect bounds, Ui::TColor fill,
                     Ui::TColor outline, int outlineWidth) {
    auto* shape = form.Add<Ui::TShape>(name);
    SetBounds(*shape, bounds);
    shape->SetBrushColor(fill);
    shape->SetPenColor(outline);
    shape->SetPenWidth(outlineWidth);
    shape->SetCursor(Assets::kOwnCursor);
    return shape;
}

// The tops of the two descriptions, moved up where a subtitle or a short
// description is missing.
int ShortDescriptionTop(bool hasSubtitle) {
    return hasSubtitle ? 80 : 60;
}

int LongDescriptionTop(bool hasSubtitle, bool hasShortDescription) {
    return ShortDescriptionTop(hasSubtitle) + (hasShortDescription ? 68 : 0);
}

ArticleScroll::TPosition ScrollPosition() {
    return {ArticleLine, ArticleMaxLine};
}

Ui::TScrollRequest BoxRequest(ArticleScroll::TRequest request) {
    switch (request) {
        case ArticleScroll::TRequest::LineUp:
            return Ui::SB_LINEUP;
        case ArticleScroll::TRequest::LineDown:
            return Ui::SB_LINEDOWN;
        case ArticleScroll::TRequest::PageUp:
            return Ui::SB_PAGEUP;
        case ArticleScroll::TRequest::Top:
            return Ui::SB_TOP;
        case ArticleScroll::TRequest::Bottom:
            break;
    }
    return Ui::SB_BOTTOM;
}

bool IsLit(const Ui::TLabel& label, Ui::TColor litColor) {
    return label.Font().Color() == litColor;
}

void Unlight(Ui::TLabel& label, Ui::TColor litColor, Ui::TColor restColor) {
    if (IsLit(label, litColor)) {
        label.Font().SetColor(restColor);
    }
}

// An arrow's caption is a symbol glyph: a reader is told what it does, and
// that it can be pressed, also where it acts on the press alone.
void TellReadersOfArrow(Ui::TLabel& arrow, const QString& name) {
    arrow.SetAccessibleName(name);
    arrow.SetAccessibleRole(QAccessible::Button);
}

}  // namespace

void RegisterDiscPictureFormats() {
    Pictures::RegisterFileFormats(Pictures::TFormatOrigin::ItemPage);
}

TItemForm::TItemForm(Ui::TForm* owner)
    : Ui::TForm(owner), ScrollTimer(std::make_unique<Ui::TTimer>()) {
    SetCaption("Item Page");
    Assets::SetupPageWindow(*this);
    SetPosition(Ui::TPosition::poScreenCenter);
    BuildControls();
    OnCreate = Ui::Handler(*this, &TItemForm::FormCreate);
    OnClose = Ui::Handler(*this, &TItemForm::FormClose);
    OnKeyDown = Ui::Handler(*this, &TItemForm::FormKeyDown);
}

TItemForm::~TItemForm() {
    if (ItemForm == this) {
        ItemForm = nullptr;
        std::vector<std::string>().swap(PictureList);
    }
}

Ui::TShape* TItemForm::AddMenuBox(const char* name, int top, int tag) {
    Ui::TShape* box =
        AddShape(*this, name, QRect(375, top, 125, 35), Assets::BoxColor, Ui::clWhite, 2);
    box->SetTag(tag);
    return box;
}

Ui::TLabel* TItemForm::AddMenuLabel(const char* name, int top, int tag) {
    Ui::TLabel* label = AddTextLabel(*this, name, QRect(384, top, 107, 23));
    SetFont(label->Font(), Assets::kRubricaFace, Ui::TFontCharset::Russian, -19, true, Ui::clWhite);
    label->SetTag(tag);
    return label;
}

Ui::TLabel* TItemForm::AddArrow(const char* name, int left, int top, int width, int height,
                                char glyph, int tag) {
    auto* arrow = Add<Ui::TLabel>(name);
    arrow->SetBounds(left, top, width, height);
    SetFont(arrow->Font(), Assets::kWingdingsFace, Ui::TFontCharset::Symbol, -16, true,
            Assets::BoxColor);
    arrow->SetAlignment(Ui::TAlignment::taCenter);
    arrow->SetLayout(Ui::TTextLayout::tlCenter);
    arrow->SetTransparent(true);
    arrow->SetCursor(Assets::kOwnCursor);
    arrow->SetCaption(std::string(1, glyph));
    arrow->SetTag(tag);
    arrow->Hide();
    return arrow;
}

// Back to front as designed. The captions lie above their boxes, and the
// picture frame above the picture and its number.
void TItemForm::BuildControls() {
    BackgroundImage = Assets::AddPageBackground(*this, Assets::ItemBackground());

    MenuBox03 = AddMenuBox("MenuBox03", 330, 3);
    MenuBox02 = AddMenuBox("MenuBox02", 297, 2);
    MenuBox02->Hide();
    MenuBox01 = AddMenuBox("MenuBox01", 264, 1);
    MenuBox01->Hide();

    MenuLabel01 = AddMenuLabel("MenuLabel01", 271, 1);
    MenuLabel01->SetCaption("READ.ME");
    MenuLabel01->Hide();
    MenuLabel02 = AddMenuLabel("MenuLabel02", 304, 2);
    MenuLabel02->SetCaption("INSTALL");
    MenuLabel02->Hide();
    MenuLabel03 = AddMenuLabel("MenuLabel03", 337, 3);
    MenuLabel03->SetCaption("BACK");

    TitleLabelA = AddTextLabel(*this, "TitleLabelA", QRect(16, 8, 353, 49));
    SetFont(TitleLabelA->Font(), Assets::kRubricaFace, Ui::TFontCharset::Russian, -37, true,
            Assets::HighlightColor);
    TitleLabelB = AddTextLabel(*this, "TitleLabelB", QRect(16, 48, 353, 25));
    SetFont(TitleLabelB->Font(), Assets::kPragmaticaCondFace, Ui::TFontCharset::Ansi, -19, true,
            Assets::HighlightColor);
    InfoLabelA = AddTextLabel(*this, "InfoLabelA", QRect(16, 80, 353, 89));
    SetFont(InfoLabelA->Font(), Assets::kPragmaticaCondFace, Ui::TFontCharset::Ansi, -16, true,
            Ui::clWhite);
    InfoLabelB = AddTextLabel(*this, "InfoLabelB", QRect(16, 56, 345, 329));
    SetFont(InfoLabelB->Font(), Assets::kPragmaticaFace, Ui::TFontCharset::Ansi, -11, false,
            Ui::clWhite);
    InfoLabelB->SetWordWrap(true);

    ArticleBox = AddShape(*this, "ArticleBox", QRect(2, 2, 373, 396), Ui::clWhite, Ui::clBlack, 2);
    ArticleBox->Hide();
    UpDownBox = AddShape(*this, "UpDownBox", QRect(355, 2, 20, 396), Ui::clBlack, Ui::clBlack, 1);
    UpDownBox->Hide();
    UpLabel = AddArrow("UpLabel", 354, 3, 25, 22, kUpArrow, 1);
    TellReadersOfArrow(*UpLabel, QStringLiteral("Scroll up"));
    DownLabel = AddArrow("DownLabel", 353, 376, 25, 22, kDownArrow, 2);
    TellReadersOfArrow(*DownLabel, QStringLiteral("Scroll down"));
    ScrollerPimp = AddArrow("ScrollerPimp", 359, 21, 11, 22, kFilledCircle, 0);
    ScrollerPimp->SetAlignment(Ui::TAlignment::taLeftJustify);
    // Only dragged, never pressed, and it tells no more than the article's
    // own text does: a reader would hear a bullet sign and could do nothing
    // with it.
    ScrollerPimp->SetAccessibleIgnored(true);

    ImageListBox =
        AddShape(*this, "ImageListBox", QRect(375, 14, 125, 113), Ui::clWhite, Ui::clWhite, 1);
    ImageListBox->Hide();
    PrevPic = AddArrow("PrevPic", 380, 108, 25, 17, kLeftArrow, 1);
    TellReadersOfArrow(*PrevPic, QStringLiteral("Previous picture"));
    NextPic = AddArrow("NextPic", 470, 108, 25, 17, kRightArrow, 2);
    TellReadersOfArrow(*NextPic, QStringLiteral("Next picture"));

    PicNo = Add<Ui::TLabel>("PicNo");
    PicNo->SetBounds(403, 107, 65, 22);
    SetFont(PicNo->Font(), Assets::kRubricaFace, Ui::TFontCharset::Russian, -13, true,
            Assets::BoxColor);
    PicNo->SetAlignment(Ui::TAlignment::taCenter);
    PicNo->SetLayout(Ui::TTextLayout::tlCenter);
    PicNo->SetTransparent(true);
    PicNo->SetCursor(Assets::kOwnCursor);
    PicNo->SetCaption("12");
    PicNo->SetTag(1);
    PicNo->Hide();

    ScreenShot = Add<Ui::TImage>("ScreenShot");
    SetBounds(*ScreenShot, kFrameAtRest);
    ScreenShot->SetStretch(true);
    ScreenShot->SetCenter(true);
    ScreenShot->SetCursor(Assets::kOwnCursor);
    ScreenShot->SetAccessibleRole(QAccessible::Graphic);
    ScreenShot->Hide();

    ShotBorder = AddShape(*this, "ShotBorder", kFrameAtRest, Ui::clWhite, Ui::clWhite, 2);
    ShotBorder->SetBrushStyle(Ui::TBrushStyle::bsClear);
    ShotBorder->Hide();

    FocusButton = Add<Ui::TButton>("FocusButton");
    FocusButton->SetBounds(56, 72, 89, 25);
    FocusButton->SetCaption("FocusButton");
    FocusButton->SetCursor(Assets::kOwnCursor);
    FocusButton->SetAccessibleIgnored(true);
    FocusButton->Hide();

    ArticleText = Add<Ui::TRichEdit>("ArticleText");
    ArticleText->SetBounds(4, 14, 349, 370);
    ArticleText->SetTabStop(false);
    ArticleText->SetPictureSource(Pictures::RichTextPicture);
    ArticleText->SetCursor(Assets::kOwnCursor);
    ArticleText->Hide();
    setTabOrder(ArticleText->Widget(), FocusButton->Widget());

    ScrollTimer->SetName("ScrollTimer");
    ScrollTimer->SetEnabled(false);
    ScrollTimer->SetInterval(kFirstRepeatMs);

    BindHandlers();
}

// Each control's events, in the order of the controls. The controls that
// share a handler are told apart by their sender and tag.
void TItemForm::BindHandlers() {
    using Form = TItemForm;
    const auto bind = [this](auto& control) { return Ui::Bind(*this, control); };
    bind(*BackgroundImage).MouseMove(&Form::BackgroundImageMouseMove);
    bind(*MenuLabel01)
        .Click(&Form::MenuLabel01Click)
        .MouseDown(&Form::MenuLabel01MouseDown)
        .MouseMove(&Form::MenuLabelMouseMove)
        .MouseUp(&Form::MenuLabel01MouseUp);
    bind(*MenuLabel02)
        .Click(&Form::MenuLabel02Click)
        .MouseDown(&Form::MenuLabel02MouseDown)
        .MouseMove(&Form::MenuLabelMouseMove)
        .MouseUp(&Form::MenuLabel02MouseUp);
    bind(*MenuLabel03)
        .Click(&Form::MenuLabel03Click)
        .MouseDown(&Form::MenuLabel03MouseDown)
        .MouseMove(&Form::MenuLabelMouseMove)
        .MouseUp(&Form::MenuLabel03MouseUp);
    bind(*TitleLabelA).MouseMove(&Form::BackgroundImageMouseMove);
    bind(*TitleLabelB).MouseMove(&Form::BackgroundImageMouseMove);
    bind(*InfoLabelA).MouseMove(&Form::BackgroundImageMouseMove);
    bind(*InfoLabelB).MouseMove(&Form::BackgroundImageMouseMove);
    bind(*UpDownBox).MouseMove(&Form::UpDownBoxMouseMove);
    bind(*UpLabel)
        .MouseDown(&Form::UpLabelMouseDown)
        .MouseMove(&Form::UpLabelMouseMove)
        .MouseUp(&Form::UpLabelMouseUp);
    bind(*DownLabel)
        .Click(&Form::DownLabelClick)
        .MouseDown(&Form::DownLabelMouseDown)
        .MouseMove(&Form::UpLabelMouseMove)
        .MouseUp(&Form::UpLabelMouseUp);
    bind(*ScrollerPimp)
        .MouseDown(&Form::ScrollerPimpMouseDown)
        .MouseMove(&Form::ScrollerPimpMouseMove)
        .MouseUp(&Form::ScrollerPimpMouseUp);
    bind(*ImageListBox).MouseMove(&Form::BackgroundImageMouseMove);
    bind(*PrevPic).Click(&Form::PrevPicClick).MouseMove(&Form::PrevPicMouseMove);
    bind(*NextPic).Click(&Form::NextPicClick).MouseMove(&Form::PrevPicMouseMove);
    bind(*PicNo)
        .MouseDown(&Form::ShotBorderMouseDown)
        .MouseMove(&Form::BackgroundImageMouseMove)
        .MouseUp(&Form::ShotBorderMouseUp);
    bind(*ShotBorder)
        .MouseDown(&Form::ShotBorderMouseDown)
        .MouseMove(&Form::BackgroundImageMouseMove)
        .MouseUp(&Form::ShotBorderMouseUp);
    bind(*ArticleText).Enter(&Form::ArticleTextEnter).MouseMove(&Form::ArticleTextMouseMove);
    ScrollTimer->SetOnTimer(Ui::Handler(*this, &Form::ScrollTimerTimer));
}

void TItemForm::FormCreate(TComponent* /*Sender*/) {
    item_ = DiscPages::ReadItem(MainFormUnit::CurrentItemFile, MainFormUnit::CurrentSection);
    GalleryMode = false;
    WheelRest = 0;
    RegisterDiscPictureFormats();

    TitleLabelA->SetCaption(item_.titleA.text);
    TitleLabelB->SetCaption(item_.titleB.OrEmpty());
    InfoLabelA->SetCaption(TextConversion::ConvertLineBreaks(item_.infoA.OrEmpty()));
    const bool hasSubtitle = !TitleLabelB->Caption().empty();
    InfoLabelA->SetTop(ShortDescriptionTop(hasSubtitle));
    InfoLabelB->SetCaption(TextConversion::ConvertLineBreaks(item_.infoB.text));
    InfoLabelB->SetTop(LongDescriptionTop(hasSubtitle, !InfoLabelA->Caption().empty()));

    // A bad icon leaves the frame hidden and the rest of the page whole.
    try {
        if (item_.NamesIcon()) {
            Pictures::LoadFromFile(ScreenShot->Picture(), item_.icon.text);
            Ui::Application().ProcessMessagesWithoutInput();
            ScreenShot->Show();
            ShotBorder->Show();
        }
    } catch (...) {
    }

    // Readers hear the page by its title, also as the page opens and the
    // hidden button that keeps its keys takes the focus.
    SetAccessibleName(TitleLabelA->AccessibleName());
    FocusButton->Widget()->setAccessibleName(TitleLabelA->AccessibleName());

    MenuLabel01->SetCaption(item_.buttonA.caption.text);
    if (item_.buttonA.Shown()) {
        MenuLabel01->Show();
        MenuBox01->Show();
    }
    MenuLabel02->SetCaption(item_.buttonB.caption.text);
    if (item_.buttonB.Shown()) {
        MenuLabel02->Show();
        MenuBox02->Show();
    }
    MenuLabel03->SetCaption(item_.BackCaption());

    ArticleText->Clear();
    // A failure anywhere here leaves the page as the steps above made it.
    try {
        bool articleLoaded = false;
        if (item_.NamesArticle()) {
            LoadArticle(item_.article.text);
            articleLoaded = true;
        }
        if (item_.ShowsGallery(articleLoaded)) {
            SetUpGallery(item_.imageList.text);
        }
    } catch (...) {
    }
}

void TItemForm::FormClose(TComponent* /*Sender*/, Ui::TCloseAction& /*Action*/) {}

void TItemForm::LoadArticle(const std::string& fileName) {
    ArticleText->LoadFromFile(fileName);
    ArticleBox->Show();
    // The box hides the titles and descriptions from the eye for the page's
    // life, so a reader is not told of them either; the page's name keeps the
    // title.
    for (Ui::TLabel* covered : {TitleLabelA, TitleLabelB, InfoLabelA, InfoLabelB}) {
        covered->SetAccessibleIgnored(true);
    }
    Ui::Application().ProcessMessagesWithoutInput();
    ArticleText->Show();
    FocusButton->Show();
    ScreenShot->Hide();
    ShotBorder->Hide();
    UpLabel->Show();
    DownLabel->Show();
    UpDownBox->Show();
    ScrollerPimp->Show();
    ArticleLine = 0;
    // An article that fits the box, or nearly, has no line to scroll: the
    // arrows then only bring its ends into view, and the thumb stays.
    ArticleMaxLine = ArticleScroll::LastLine(ArticleText->LineCount());
    ThumbDragging = false;
}

void TItemForm::UpdateThumb() {
    ScrollerPimp->SetTop(ArticleScroll::ThumbTop(ArticleLine, ArticleMaxLine));
}

// The count changes only here, together with the requests that move the box
// by as many lines, so the two never part.
void TItemForm::Follow(const ArticleScroll::TMove& move) {
    ArticleLine = move.line;
    for (const ArticleScroll::TRequest request : move.requests) {
        ArticleText->Scroll(BoxRequest(request));
    }
    UpdateThumb();
}

// An arrow at its end only brings that end into view and starts no repeat.
void TItemForm::PressArrow(std::int32_t direction) {
    const ArticleScroll::TMove move = ScrollPosition().Press(direction);
    if (move.scrolled) {
        ScrollTimer->SetEnabled(true);
        ScrollDirection = direction;
    }
    Follow(move);
}

void TItemForm::wheelEvent(QWheelEvent* event) {
    event->accept();
    WheelRest += event->angleDelta().y();
    const std::int32_t steps = WheelRest / QWheelEvent::DefaultDeltasPerStep;
    WheelRest -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0) {
        const QPoint point = event->position().toPoint();
        Ui::Guarded([&] { TurnWheel(point, steps); });
    }
}

// The article is the box with its scroll column, while its text shows; the
// gallery strip is the frame at rest with the number and the arrows beneath.
// Steps up scroll up and show earlier pictures.
void TItemForm::TurnWheel(QPoint point, std::int32_t steps) {
    const QRect article =
        ArticleBox->BoundsRect().united(UpLabel->BoundsRect()).united(DownLabel->BoundsRect());
    if (ArticleText->Visible() && article.contains(point)) {
        Follow(ScrollPosition().Wheel(steps));
        return;
    }
    const QRect gallery = kFrameAtRest.united(PrevPic->BoundsRect())
                              .united(NextPic->BoundsRect())
                              .united(PicNo->BoundsRect());
    if (gallery.contains(point)) {
        FlipGallery(steps);
    }
}

// An enlarged picture stays the one pressed until it is let go.
bool TItemForm::FlipsGallery() const {
    return GalleryMode && ShotBorder->BoundsRect() == kFrameAtRest;
}

// Earlier pictures for positive steps, as the arrows show them; past the last
// picture the arrows do nothing.
void TItemForm::FlipGallery(std::int32_t steps) {
    if (!FlipsGallery()) {
        return;
    }
    const auto flips = std::min<std::int64_t>(std::llabs(std::int64_t{steps}),
                                              static_cast<std::int64_t>(PictureList.size()));
    for (std::int64_t flip = 0; flip < flips; ++flip) {
        if (steps > 0) {
            PrevPicClick(PrevPic);
        } else {
            NextPicClick(NextPic);
        }
    }
}

// The keyboard works the page as the mouse and the wheel do: Tab and
// Shift+Tab light the shown buttons in turn as the pointer would, Enter
// clicks the lit one, the scrolling keys move the article through the same
// path as its arrows, and Left and Right flip the gallery. Escape is left
// alone: the page closes only by its back button or the window system.
void TItemForm::FormKeyDown(TComponent* /*Sender*/, int& Key) {
    switch (Key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            TabToButton(Key == Qt::Key_Tab ? 1 : -1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (Ui::TLabel* lit = LitButton()) {
                ClickControl(*lit);
            }
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (ArticleText->Visible()) {
                ScrollByKeyboard(Key);
            }
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            FlipGallery(Key == Qt::Key_Left ? 1 : -1);
            break;
        default:
            return;
    }
    Key = 0;
}

void TItemForm::ScrollByKeyboard(int key) {
    const ArticleScroll::TPosition position = ScrollPosition();
    const bool up = key == Qt::Key_Up || key == Qt::Key_PageUp || key == Qt::Key_Home;
    const std::int64_t lines = key == Qt::Key_Up || key == Qt::Key_Down ? 1
                               : key == Qt::Key_PageUp || key == Qt::Key_PageDown
                                   ? ArticleScroll::kLinesPerPage
                                   : std::int64_t{position.lastLine};
    Follow(position.Lines(up ? ArticleScroll::kUp : ArticleScroll::kDown, lines));
}

// The shown button after the lit one, or the first one the way Tab goes
// when none is lit, round and round.
void TItemForm::TabToButton(int step) {
    std::vector<Ui::TLabel*> shown;
    for (Ui::TLabel* button : {MenuLabel01, MenuLabel02, MenuLabel03}) {
        if (button->Visible()) {
            shown.push_back(button);
        }
    }
    if (shown.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(shown.size());
    const auto lit = std::find(shown.begin(), shown.end(), LitButton());
    const std::ptrdiff_t from = lit != shown.end() ? lit - shown.begin() : (step > 0 ? -1 : 0);
    Ui::TLabel* next = shown[static_cast<std::size_t>((from + step + count) % count)];
    MenuLabelMouseMove(next, 0, 0, 0);
    SelectByKeyboard(*next);
}

Ui::TLabel* TItemForm::LitButton() const {
    for (Ui::TLabel* button : {MenuLabel01, MenuLabel02, MenuLabel03}) {
        if (button->Visible() && IsLit(*button, Assets::HighlightColor)) {
            return button;
        }
    }
    return nullptr;
}

void TItemForm::StopScrollTimer() {
    ScrollTimer->SetEnabled(false);
    ScrollTimer->SetInterval(kFirstRepeatMs);
}

// The box never keeps the focus, so it never shows a caret: the button
// hidden under it takes the focus at once.
void TItemForm::ArticleTextEnter(TComponent* /*Sender*/) {
    FocusButton->SetFocus();
}

void TItemForm::UpLabelMouseDown(TComponent* /*Sender*/, TMouseButton /*Button*/,
                                 TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    PressArrow(ArticleScroll::kUp);
}

void TItemForm::DownLabelMouseDown(TComponent* /*Sender*/, TMouseButton /*Button*/,
                                   TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    PressArrow(ArticleScroll::kDown);
}

void TItemForm::UpLabelMouseUp(TComponent* /*Sender*/, TMouseButton /*Button*/,
                               TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    StopScrollTimer();
}

void TItemForm::DownLabelClick(TComponent* /*Sender*/) {
    StopScrollTimer();
}

// A press of another button on an arrow released away from it would leave
// the timer scrolling to the end: a tick with no button held acts as the
// release.
void TItemForm::ScrollTimerTimer(TComponent* /*Sender*/) {
    if (!Ui::MouseButtonHeld()) {
        StopScrollTimer();
        return;
    }
    ScrollTimer->SetInterval(kRepeatMs);
    Follow(ScrollPosition().Repeat(ScrollDirection));
}

void TItemForm::ScrollerPimpMouseDown(TComponent* /*Sender*/, TMouseButton /*Button*/,
                                      TShiftState /*Shift*/, int /*X*/, int Y) {
    ThumbDragging = true;
    ThumbGrabY = Y;
}

void TItemForm::ScrollerPimpMouseUp(TComponent* /*Sender*/, TMouseButton /*Button*/,
                                    TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    ThumbDragging = false;
}

void TItemForm::PlaceFrameAtRest() {
    SetBounds(*ScreenShot, kFrameAtRest);
    SetBounds(*ShotBorder, kFrameAtRest);
    ScreenShot->SetStretch(true);
}

void TItemForm::SetUpGallery(const std::string& imageList) {
    PictureList = DiscPages::ReadImageList(imageList);
    if (PictureList.empty()) {
        return;
    }
    GalleryMode = true;
    PlaceFrameAtRest();
    ScreenShot->Show();
    ShotBorder->Show();
    ImageListBox->Show();
    PrevPic->Show();
    NextPic->Show();
    PicNo->Show();
    PictureNo = 1;
    ShowPicture();
}

// A picture that fails to load leaves the one shown before, and its number.
void TItemForm::ShowPicture() {
    try {
        Pictures::LoadFromFile(ScreenShot->Picture(),
                               PictureList.at(static_cast<std::size_t>(PictureNo - 1)));
        PicNo->SetCaption(std::to_string(PictureNo));
        ScreenShot->SetAccessibleName(QStringLiteral("Picture %1").arg(PictureNo));
    } catch (...) {
    }
}

void TItemForm::PrevPicClick(TComponent* /*Sender*/) {
    if (PictureNo != 1) {
        --PictureNo;
        ShowPicture();
    }
}

void TItemForm::NextPicClick(TComponent* /*Sender*/) {
    if (PictureNo != static_cast<std::int32_t>(PictureList.size())) {
        ++PictureNo;
        ShowPicture();
    }
}

// The windowed controls would lie above the enlarged picture, so they hide
// while it lasts; their scroll state stays as it was.
void TItemForm::ShotBorderMouseDown(TComponent* /*Sender*/, TMouseButton /*Button*/,
                                    TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    SetBounds(*ShotBorder, kFrameEnlarged);
    SetBounds(*ScreenShot, kFrameEnlarged);
    ArticleText->SetVisible(false);
    FocusButton->Hide();
    ScreenShot->SetStretch(false);
}

void TItemForm::ShotBorderMouseUp(TComponent* /*Sender*/, TMouseButton /*Button*/,
                                  TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    if (!GalleryMode) {
        if (ShotBorder->Top() != kFrameAtRest.top()) {
            PlaceFrameAtRest();
        }
        return;
    }
    PlaceFrameAtRest();
    ArticleText->SetVisible(true);
    FocusButton->Show();
}

// The action is read when the button is pressed. "print" prints the article,
// when there is one; anything else, the mark of an absent key included, goes
// to the desktop as it stands.
void TItemForm::RunAction(const DiscPages::ItemButton& button) {
    const std::string action =
        DiscPages::ReadValue(item_.file, item_.section, button.action.key).text;
    if (DiscPages::ItemButton::IsPrintAction(action)) {
        if (ArticleText->Visible()) {
            ArticleText->Print(kPrintJobTitle);
        }
        return;
    }
    SysReq::RunProgram(action);
}

void TItemForm::MenuLabel01Click(TComponent* /*Sender*/) {
    RunAction(item_.buttonA);
}

void TItemForm::MenuLabel02Click(TComponent* /*Sender*/) {
    RunAction(item_.buttonB);
}

void TItemForm::MenuLabel03Click(TComponent* /*Sender*/) {
    Close();
}

// The box is drawn at once: it stays black while the click's action runs.
void TItemForm::PaintButtonBox(Ui::TShape& box, Ui::TColor color) {
    box.SetBrushColor(color);
    Ui::Application().ProcessMessages();
}

void TItemForm::MenuLabel01MouseDown(TComponent* /*Sender*/, TMouseButton /*Button*/,
                                     TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    PaintButtonBox(*MenuBox01, Ui::clBlack);
}

void TItemForm::MenuLabel01MouseUp(TComponent* /*Sender*/, TMouseButton /*Button*/,
                                   TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    PaintButtonBox(*MenuBox01, Assets::BoxColor);
}

void TItemForm::MenuLabel02MouseDown(TComponent* /*Sender*/, TMouseButton /*Button*/,
                                     TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    PaintButtonBox(*MenuBox02, Ui::clBlack);
}

void TItemForm::MenuLabel02MouseUp(TComponent* /*Sender*/, TMouseButton /*Button*/,
                                   TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    PaintButtonBox(*MenuBox02, Assets::BoxColor);
}

void TItemForm::MenuLabel03MouseDown(TComponent* /*Sender*/, TMouseButton /*Button*/,
                                     TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    PaintButtonBox(*MenuBox03, Ui::clBlack);
}

void TItemForm::MenuLabel03MouseUp(TComponent* /*Sender*/, TMouseButton /*Button*/,
                                   TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    PaintButtonBox(*MenuBox03, Assets::BoxColor);
}

void TItemForm::ResetColors() {
    for (Ui::TLabel* label : {MenuLabel01, MenuLabel02, MenuLabel03}) {
        Unlight(*label, Assets::HighlightColor, Ui::clWhite);
    }
    for (Ui::TLabel* label : {UpLabel, DownLabel, ScrollerPimp}) {
        Unlight(*label, Assets::HighlightColor, Assets::BoxColor);
    }
    for (Ui::TLabel* label : {PrevPic, NextPic}) {
        Unlight(*label, Ui::clBlack, Assets::BoxColor);
    }
}

void TItemForm::MenuLabelMouseMove(TComponent* Sender, TShiftState /*Shift*/, int /*X*/,
                                   int /*Y*/) {
    auto* label = static_cast<Ui::TLabel*>(Sender);
    if (!IsLit(*label, Assets::HighlightColor)) {
        ResetColors();
        label->Font().SetColor(Assets::HighlightColor);
    }
}

// An arrow that cannot move the article any further does not light.
void TItemForm::UpLabelMouseMove(TComponent* Sender, TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    auto* arrow = static_cast<Ui::TLabel*>(Sender);
    const std::int32_t direction = arrow->Tag() == 1 ? ArticleScroll::kUp : ArticleScroll::kDown;
    if (IsLit(*arrow, Assets::HighlightColor) || ScrollPosition().AtEnd(direction)) {
        return;
    }
    ResetColors();
    arrow->Font().SetColor(Assets::HighlightColor);
}

// While dragged, the thumb scrolls in proportion to the drag and is placed
// again, so that it follows the pointer; otherwise it only lights.
void TItemForm::ScrollerPimpMouseMove(TComponent* /*Sender*/, TShiftState Shift, int /*X*/, int Y) {
    // A press of another button released away from the thumb leaves no
    // capture to bring the release back: a move with no button held ends
    // the drag, or mere hovering would scroll.
    if (ThumbDragging && !Ui::HoldsMouseButton(Shift)) {
        ThumbDragging = false;
    }
    if (!ThumbDragging) {
        if (!IsLit(*ScrollerPimp, Assets::HighlightColor)) {
            ResetColors();
            ScrollerPimp->Font().SetColor(Assets::HighlightColor);
        }
        return;
    }
    Follow(ScrollPosition().DragBy(Y - ThumbGrabY));
}

// The gallery arrows light black, and not at the end they lead to.
void TItemForm::PrevPicMouseMove(TComponent* Sender, TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    auto* arrow = static_cast<Ui::TLabel*>(Sender);
    if (IsLit(*arrow, Ui::clBlack) || (arrow->Tag() == 1 && PictureNo == 1) ||
        (arrow->Tag() == 2 && PictureNo == static_cast<std::int32_t>(PictureList.size()))) {
        return;
    }
    ResetColors();
    arrow->Font().SetColor(Ui::clBlack);
}

void TItemForm::BackgroundImageMouseMove(TComponent* /*Sender*/, TShiftState /*Shift*/, int /*X*/,
                                         int /*Y*/) {
    ResetColors();
}

void TItemForm::ArticleTextMouseMove(TComponent* /*Sender*/, TShiftState /*Shift*/, int /*X*/,
                                     int /*Y*/) {
    ResetColors();
}

void TItemForm::UpDownBoxMouseMove(TComponent* /*Sender*/, TShiftState /*Shift*/, int /*X*/,
                                   int /*Y*/) {
    ResetColors();
}

TItemForm* CreateItemPage(Ui::TForm* owner, const std::string& file, const std::string& section) {
    MainFormUnit::CurrentItemFile = file;
    MainFormUnit::CurrentSection = section;
    return Ui::TForm::Create(owner, ItemForm);
}

void ShowItemPage(Ui::TForm* owner, const std::string& file, const std::string& section,
                  const TWhileShown& whileShown) {
    const std::unique_ptr<TItemForm> page(CreateItemPage(owner, file, section));
    if (whileShown) {
        // The modal loop runs this once the page is shown; a page gone before
        // that takes the call with it.
        QTimer::singleShot(0, page.get(),
                           [&whileShown, shown = page.get()] { whileShown(*shown); });
    }
    page->ShowModal();
}

}  // namespace ItemFormUnit
