#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "articlescroll/ArticleScroll.h"
#include "disc/DiscPages.h"
#include "ui/TButton.h"
#include "ui/TForm.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "ui/TRichEdit.h"
#include "ui/TShape.h"
#include "ui/TTimer.h"

class QWheelEvent;

namespace ItemFormUnit {

// The modal page for one game or program: two titles, two descriptions, an
// optional article with a scroll bar of the page's own, an icon or a gallery
// of screenshots that enlarge while pressed, and up to three buttons.
class TItemForm : public Ui::TForm {
  public:
    explicit TItemForm(Ui::TForm* owner);
    ~TItemForm() override;

    // In z-order, back to front; the two windowed controls lie above all.
    Ui::TImage* BackgroundImage;
    Ui::TShape* MenuBox03;
    Ui::TShape* MenuBox02;
    Ui::TShape* MenuBox01;
    Ui::TLabel* MenuLabel01;
    Ui::TLabel* MenuLabel02;
    Ui::TLabel* MenuLabel03;
    Ui::TLabel* TitleLabelA;
    Ui::TLabel* TitleLabelB;
    Ui::TLabel* InfoLabelA;
    Ui::TLabel* InfoLabelB;
    Ui::TShape* ArticleBox;
    Ui::TShape* UpDownBox;
    Ui::TLabel* UpLabel;
    Ui::TLabel* DownLabel;
    Ui::TLabel* ScrollerPimp;
    Ui::TShape* ImageListBox;
    Ui::TLabel* PrevPic;
    Ui::TLabel* NextPic;
    Ui::TLabel* PicNo;
    Ui::TImage* ScreenShot;
    Ui::TShape* ShotBorder;
    Ui::TButton* FocusButton;
    Ui::TRichEdit* ArticleText;
    std::unique_ptr<Ui::TTimer> ScrollTimer;

    void FormCreate(Ui::TComponent* Sender);
    void FormClose(Ui::TComponent* Sender, Ui::TCloseAction& Action);

    void ArticleTextEnter(Ui::TComponent* Sender);
    void ScrollTimerTimer(Ui::TComponent* Sender);
    void UpLabelMouseDown(Ui::TComponent* Sender, Ui::TMouseButton Button, Ui::TShiftState Shift,
                          int X, int Y);
    void DownLabelMouseDown(Ui::TComponent* Sender, Ui::TMouseButton Button, Ui::TShiftState Shift,
                            int X, int Y);
    void UpLabelMouseUp(Ui::TComponent* Sender, Ui::TMouseButton Button, Ui::TShiftState Shift,
                        int X, int Y);
    void DownLabelClick(Ui::TComponent* Sender);
    void ScrollerPimpMouseDown(Ui::TComponent* Sender, Ui::TMouseButton Button,
                               Ui::TShiftState Shift, int X, int Y);
    void ScrollerPimpMouseUp(Ui::TComponent* Sender, Ui::TMouseButton Button, Ui::TShiftState Shift,
                             int X, int Y);

    void PrevPicClick(Ui::TComponent* Sender);
    void NextPicClick(Ui::TComponent* Sender);
    void ShotBorderMouseDown(Ui::TComponent* Sender, Ui::TMouseButton Button, Ui::TShiftState Shift,
                             int X, int Y);
    void ShotBorderMouseUp(Ui::TComponent* Sender, Ui::TMouseButton Button, Ui::TShiftState Shift,
                           int X, int Y);

    void MenuLabel01Click(Ui::TComponent* Sender);
    void MenuLabel02Click(Ui::TComponent* Sender);
    void MenuLabel03Click(Ui::TComponent* Sender);
    void MenuLabel01MouseDown(Ui::TComponent* Sender, Ui::TMouseButton Button,
                              Ui::TShiftState Shift, int X, int Y);
    void MenuLabel01MouseUp(Ui::TComponent* Sender, Ui::TMouseButton Button, Ui::TShiftState Shift,
                            int X, int Y);
    void MenuLabel02MouseDown(Ui::TComponent* Sender, Ui::TMouseButton Button,
                              Ui::TShiftState Shift, int X, int Y);
    void MenuLabel02MouseUp(Ui::TComponent* Sender, Ui::TMouseButton Button, Ui::TShiftState Shift,
                            int X, int Y);
    void MenuLabel03MouseDown(Ui::TComponent* Sender, Ui::TMouseButton Button,
                              Ui::TShiftState Shift, int X, int Y);
    void MenuLabel03MouseUp(Ui::TComponent* Sender, Ui::TMouseButton Button, Ui::TShiftState Shift,
                            int X, int Y);

    void MenuLabelMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void UpLabelMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void ScrollerPimpMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void PrevPicMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void BackgroundImageMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void ArticleTextMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void UpDownBoxMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void FormKeyDown(Ui::TComponent* Sender, int& Key);

  protected:
    // A step of the wheel over the article scrolls it as the arrows do, over
    // the gallery it flips the pictures as their arrows do; elsewhere it does
    // nothing.
    void wheelEvent(QWheelEvent* event) override;

  private:
    void BuildControls();
    void BindHandlers();
    Ui::TShape* AddMenuBox(const char* name, int top, int tag);
    Ui::TLabel* AddMenuLabel(const char* name, int top, int tag);
    Ui::TLabel* AddArrow(const char* name, int left, int top, int width, int height, char glyph,
                         int tag);
    void LoadArticle(const std::string& fileName);
    void UpdateThumb();
    void Follow(const ArticleScroll::TMove& move);
    void PressArrow(std::int32_t direction);
    void TurnWheel(QPoint point, std::int32_t steps);
    void ScrollByKeyboard(int key);
    bool FlipsGallery() const;
    void FlipGallery(std::int32_t steps);
    void TabToButton(int step);
    Ui::TLabel* LitButton() const;
    void StopScrollTimer();
    void PaintButtonBox(Ui::TShape& box, Ui::TColor color);
    void SetUpGallery(const std::string& imageList);
    void ShowPicture();
    void PlaceFrameAtRest();
    void RunAction(const DiscPages::ItemButton& button);
    void ResetColors();

    // The section the page was made from, as read then; a button reads its
    // action afresh from the same file and section.
    DiscPages::Item item_;
};

extern TItemForm* ItemForm;

// The page's state, one page at a time.
extern std::int32_t ArticleLine;
extern std::int32_t ArticleMaxLine;
extern std::int32_t ScrollDirection;
extern bool ThumbDragging;
extern std::int32_t ThumbGrabY;
extern bool GalleryMode;
extern std::vector<std::string> PictureList;
extern std::int32_t PictureNo;

// The disc's own picture extensions, "jx" for JPEG and "bx" for bitmaps,
// registered with the picture loader as the item page does before it loads
// a picture; the editors' tools register them through here too.
void RegisterDiscPictureFormats();

// Makes the item page of a section of a content file, owned by the given
// form, and records it in ItemForm, which names no page once that page is
// destroyed. The file and the section are recorded first in the menu's
// CurrentItemFile and CurrentSection, from which the page reads them while
// it is made. The page is not shown: the editors' tools, the tests and the
// benchmarks work it as it is; the shell opens it through ShowItemPage.
TItemForm* CreateItemPage(Ui::TForm* owner, const std::string& file, const std::string& section);

// What a caller does with an item page while it is shown modally; the page
// stays up until something closes it.
using TWhileShown = std::function<void(TItemForm& page)>;

// How the menu and the list page open an item page: made as CreateItemPage
// makes it, shown modally, and destroyed once it has closed. whileShown, if
// given, runs once the page is up, from inside its modal showing, for
// callers that draw or inspect the page there.
void ShowItemPage(Ui::TForm* owner, const std::string& file, const std::string& section,
                  const TWhileShown& whileShown = nullptr);

}  // namespace ItemFormUnit
