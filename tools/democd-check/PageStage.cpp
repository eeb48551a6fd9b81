/*
 * Opens the main window, the page beside each menu entry and each item page as a reader would, and
 * reports label texts that do not fit their boxes. When a render folder is given, it also saves
 * each screen as a picture. Run drives the work. RunMainWindow installs the page factories and
 * chooses each shown entry in turn. An item entry's modal page is rendered and closed by the
 * factory's callback, while a page beside the menu is checked after the click returns. RunItemPage
 * then opens each listed item page itself. selecting_ links the click loop to that callback, and
 * files_ and writer_ exist only when renderDir_ is set.
 */
#include "PageStage.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "PngWriter.h"
#include "RenderFiles.h"
#include "disc/DiscPages.h"
#include "itempage/ItemFormUnit.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/AboutFormUnit.h"
#include "pages/ListFormUnit.h"
#include "ui/TApplication.h"
#include "ui/TLabel.h"

namespace DemoCdCheck {
namespace {

using MainFormUnit::MainForm;

// A label whose text is set from one key of a content file.
struct LabelKey {
    // Not owned. It points at a label of a form that must stay alive until CheckLabels has run.
    const Ui::TLabel* label;
    Place place;
    // Placed before the overflow text, so "the caption" gives "the caption is 312 pixels wide, and
    // its box only 200; …".
    const char* what;
};

// How the text overflows the label's box, or nothing when it fits.
std::optional<std::string> Overflow(const Ui::TLabel& label) {
    // Hidden, self-sizing and empty labels cannot be cut, so they are never reported.
    if (!label.Visible() || label.AutoSize() || label.Caption().empty()) {
        return std::nullopt;
    }
    const Ui::TLabel::TLaidOutText text = label.LayOut();
    int widest = 0;
    for (const QString& row : text.rows) {
        widest = std::max(widest, label.RowWidth(row));
    }
    // Width is tested first, so a label that is both too wide and too tall is reported once, for
    // its width.
    if (widest > label.Width()) {
        return "is " + std::to_string(widest) + " pixels wide, and its box only " +
               std::to_string(label.Width()) + "; the rest is cut off";
    }
    // A row is read when its letters stand on a baseline inside the box.
    const int rowsShown =
        text.rowHeight > 0 ? std::max(1, (label.Height() - text.ascent) / text.rowHeight + 1) : 1;
    // A box 40 high, with an ascent of 12 and rows 16 apart, shows (40 - 12) / 16 + 1 = 2 rows. At
    // least one row always counts as shown, and a row height of 0 counts as one row.
    const int rows = static_cast<int>(text.rows.size());
    if (rows > rowsShown) {
        return "takes " + std::to_string(rows) + " lines, and its box shows " +
               std::to_string(rowsShown) + "; the rest is cut off";
    }
    return std::nullopt;
}

// Adds one TextCutOff finding for each label that overflows, at that label's own Place.
void CheckLabels(Findings& findings, const std::vector<LabelKey>& labels) {
    for (const LabelKey& entry : labels) {
        if (const std::optional<std::string> overflow = Overflow(*entry.label)) {
            findings.Add(TRule::TextCutOff, entry.place, std::string(entry.what) + " " + *overflow);
        }
    }
}

// The main window as the screen shows it: the page beside the menu and a
// modal item page drawn over it at their places.
QImage ComposeScreen(Ui::TForm* modal) {
    // Converted to RGB32 so that the layers painted over it land on one opaque picture.
    QImage screen = MainForm->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&screen);
    // The page beside the menu is drawn first and the modal page over it. Their offsets are taken
    // relative to the main form, so each lands where it shows on screen, and null forms are
    // skipped.
    for (Ui::TForm* form : {MainFormUnit::CurrentPage, modal}) {
        if (form != nullptr) {
            painter.drawImage(form->pos() - MainForm->pos(), form->grab().toImage());
        }
    }
    return screen;
}

}  // namespace

bool PageStage::Run(const std::vector<ItemPageRef>& itemPages) {
    // Stays true without a render folder, as then nothing needs preparing.
    bool prepared = true;
    if (!renderDir_.empty()) {
        // Files and writer are made only with a render folder, and Save tells the two cases apart
        // by writer_.
        files_ = std::make_unique<RenderFiles>(renderDir_);
        prepared = files_->Prepare();
        writer_ = std::make_unique<PngWriter>();
    }
    // Item pages are opened afterwards with MainForm as their owner, so MainForm is deleted only
    // after that loop.
    RunMainWindow();
    for (const ItemPageRef& page : itemPages) {
        RunItemPage(page);
    }
    // The pages beside the menu are the main window's.
    delete std::exchange(MainForm, nullptr);
    MainFormUnit::CurrentPage = nullptr;
    if (!writer_) {
        return true;
    }
    // The manifest lists even what failed, so that the next run clears it.
    const bool written = writer_->Finish();
    return files_->WriteManifest() && written && prepared;
}

void PageStage::Save(const std::string& page, const std::string& title, const std::string& name,
                     const std::function<QImage()>& draw) {
    // Without a writer, draw is never called, so a check without a render folder grabs no
    // pictures.
    if (!writer_) {
        return;
    }
    // The claimed name serves both the picture and its thumbnail under kThumbs. renderings_
    // records it with the page, title and thumbnail size.
    const std::string file = files_->Claim(name);
    QImage picture = draw();
    const QSize thumbSize = ThumbSize(picture.size());
    writer_->Write({std::move(picture), renderDir_ + "/" + file,
                    renderDir_ + "/" + RenderFiles::kThumbs + "/" + file, thumbSize});
    renderings_.push_back({page, title, file, thumbSize});
}

// Each shown entry is selected as a click selects it. An item entry's page
// is modal: it is drawn over the window and closed as soon as it shows.
void PageStage::RunMainWindow() {
    // The third factory opens an item page modally, and its callback renders and closes the page
    // so the click in progress can return. Outside the entry loop selecting_ is 0, so an item page
    // opened at start is closed without being rendered.
    MainFormUnit::SetPageKinds(
        {AboutFormUnit::CreateAboutPage, ListFormUnit::CreateListPage,
         [this](Ui::TForm* owner, const std::string& file, const std::string& section) {
             ItemFormUnit::ShowItemPage(owner, file, section,
                                        [this](ItemFormUnit::TItemForm& item) {
                                            if (selecting_ != 0) {
                                                EntryShown(selecting_, &item);
                                            }
                                            item.close();
                                        });
         }});
    Ui::TForm::Create(nullptr, MainForm);
    MainForm->show();
    // Saved before any entry is chosen, so it shows the window as it first appears.
    Save(DiscCheck::kMainPage, "at start", "main-start", [] { return ComposeScreen(nullptr); });
    // A hidden start entry's page is open now and at no other time.
    const int start = MainFormUnit::ActiveItem;
    // Only a hidden start entry is checked here, since a shown one is reached again by the loop
    // below.
    if (start != 0 && !MainFormUnit::MenuActions[static_cast<std::size_t>(start)].Shown) {
        CheckPageBeside(start);
    }
    // Entries are numbered from 1, and MenuActions is indexed by that number.
    for (int entry = 1; entry <= MainFormUnit::kMenuEntries; ++entry) {
        if (!MainFormUnit::MenuActions[static_cast<std::size_t>(entry)].Shown) {
            continue;
        }
        selecting_ = entry;
        // Chosen as a reader chooses: the pointer lights the entry, then clicks it.
        MainForm->MenuLabelMouseMove(MainForm->MenuLabel(entry), 0, 0, 0);
        // The click is sent with MainStatusLabel as its sender, tagged with the entry's number,
        // rather than with the entry's own label.
        MainForm->MainStatusLabel->SetTag(entry);
        Ui::Guarded([] { MainForm->MenuLabelClick(MainForm->MainStatusLabel); });
        // Drawn at rest, as once the pointer has left the menu.
        MainForm->BackgroundImageMouseMove(MainForm->BackgroundImage, 0, 0, 0);
        // An item entry was shown while its page was open; the entry chosen
        // before it is selected again since.
        if (MainFormUnit::ActiveItem == entry) {
            // ActiveItem equals the entry only when its page lies beside the menu. An item entry
            // was already rendered by the callback, so it is not saved twice.
            EntryShown(entry, nullptr);
            CheckPageBeside(entry);
        }
        // Reset so that an item page opened outside this loop is not taken for this entry's.
        selecting_ = 0;
    }
    // Pointing at the exit button puts its comment in the status label, which is then measured
    // against the exit comment's key.
    MainForm->ExitButtonLabelMouseMove(MainForm->ExitButtonLabel, 0, 0, 0);
    CheckLabels(findings_,
                {{MainForm->MainStatusLabel,
                  {DiscCheck::kMainPage, DiscPages::kMenuFile, DiscPages::kMenuSettingsSection,
                   std::string(DiscPages::MenuSettings{}.exitComment.key)},
                  "the exit button's status text"}});
}

void PageStage::EntryShown(int entry, Ui::TForm* modal) {
    // Labels are measured before the picture is saved, so the findings describe the state the
    // picture shows.
    CheckMainWindow(entry);
    Save(DiscCheck::kMainPage, "entry " + std::to_string(entry) + " chosen",
         "main-entry-" + std::to_string(entry), [modal] { return ComposeScreen(modal); });
}

void PageStage::CheckMainWindow(int entry) {
    // The key is left empty here, and each label's place gets its own key through At.
    const Place place{DiscCheck::kMainPage, DiscPages::kMenuFile, DiscPages::MenuSection(entry),
                      ""};
    const DiscPages::MenuEntry keys;
    CheckLabels(findings_,
                {{MainForm->MenuLabel(entry), At(place, keys.caption), "the caption"},
                 {MainForm->MainStatusLabel, At(place, keys.comment), "the status text"}});
}

void PageStage::CheckPageBeside(int entry) {
    const std::string& action = MainFormUnit::CurrentAction.Action;
    const std::string file = MainFormUnit::PageFileName();
    // Without a page beside the menu there is nothing to check or save. A page kind other than
    // About or List is skipped as well.
    if (MainFormUnit::CurrentPage == nullptr) {
        return;
    }
    const DiscPages::TPage kind = DiscPages::PageOfAction(action);
    if (kind == DiscPages::TPage::About && AboutFormUnit::AboutForm != nullptr) {
        const std::string page = AboutPageName(file);
        const Place about{page, file, DiscPages::kAboutSection, ""};
        const DiscPages::AboutPage keys;
        CheckLabels(
            findings_,
            {{AboutFormUnit::AboutForm->InfoLabel, At(about, keys.infoA), "the first text"},
             {AboutFormUnit::AboutForm->Info2Label, At(about, keys.infoB), "the second text"}});
        Save(page, "beside entry " + std::to_string(entry), "about-" + ContentFileNamePart(file),
             [] { return MainFormUnit::CurrentPage->grab().toImage(); });
    } else if (kind == DiscPages::TPage::List && ListFormUnit::ListForm != nullptr) {
        const std::string page = ListPageName(file);
        const ListFormUnit::TListForm& list = *ListFormUnit::ListForm;
        CheckLabels(
            findings_,
            {{list.ListTitle,
              At({page, file, DiscPages::kListSettingsSection, ""}, DiscPages::ListPage{}.title),
              "the title"}});
        // A name wider than its column is cut there, though the highlight shows it whole.
        for (const Ui::TLabel* column : {list.ItemListA, list.ItemListB}) {
            // Each column starts at its own index into EntryList, so row r is EntryList[first +
            // r]. Rows beyond the list's end name no entry and are not reported.
            const int first =
                column == list.ItemListA ? ListFormUnit::kFirstIndexA : ListFormUnit::kFirstIndexB;
            const Ui::TLabel::TLaidOutText text = column->LayOut();
            for (std::size_t row = 0; row < text.rows.size(); ++row) {
                const std::size_t index = static_cast<std::size_t>(first) + row;
                const int width = column->RowWidth(text.rows[row]);
                if (width > column->Width() && index < ListFormUnit::EntryList.size()) {
                    // The entry's EntryList string serves as the section of the finding's place.
                    findings_.Add(TRule::TextCutOff,
                                  {page, file, ListFormUnit::EntryList[index], ""},
                                  "the name is " + std::to_string(width) +
                                      " pixels wide and is cut at the column's " +
                                      std::to_string(column->Width()));
                }
            }
        }
        Save(page, "beside entry " + std::to_string(entry), "list-" + ContentFileNamePart(file),
             [] { return MainFormUnit::CurrentPage->grab().toImage(); });
    }
}

void PageStage::RunItemPage(const ItemPageRef& ref) {
    // The unique_ptr destroys the item page when this returns, so every grab must happen within
    // this call.
    const std::unique_ptr<ItemFormUnit::TItemForm> form(
        ItemFormUnit::CreateItemPage(MainForm, ref.file, ref.section));
    ItemFormUnit::TItemForm& item = *form;
    form->show();
    const Place at{ref.name, ref.file, ref.section, ""};
    const DiscPages::Item keys;
    std::vector<LabelKey> labels = {
        {item.MenuLabel01, At(at, keys.buttonA.caption), "the first button's caption"},
        {item.MenuLabel02, At(at, keys.buttonB.caption), "the second button's caption"},
        {item.MenuLabel03, At(at, keys.captionC), "the back button's caption"}};
    // The article covers the titles and descriptions.
    if (!item.ArticleText->Visible()) {
        labels.push_back({item.TitleLabelA, At(at, keys.titleA), "the title"});
        labels.push_back({item.TitleLabelB, At(at, keys.titleB), "the subtitle"});
        labels.push_back({item.InfoLabelA, At(at, keys.infoA), "the short description"});
        labels.push_back({item.InfoLabelB, At(at, keys.infoB), "the description"});
    }
    CheckLabels(findings_, labels);
    const std::string name =
        "item-" + ContentFileNamePart(ref.file) + "-" + FileNamePart(ref.section);
    Save(ref.name, "as it opens", name, [&form] { return form->grab().toImage(); });
    // Enlarged pictures are only rendered, never checked, so without a writer or outside gallery
    // mode there is nothing more to do.
    if (!writer_ || !ItemFormUnit::GalleryMode) {
        return;
    }
    const std::size_t pictures = ItemFormUnit::PictureList.size();
    // The press on the shot border is held while the picture is saved and released before
    // NextPicClick moves on, so picture n is saved after n - 1 advances.
    for (std::size_t picture = 1; picture <= pictures; ++picture) {
        item.ShotBorderMouseDown(item.ShotBorder, Ui::TMouseButton::mbLeft, 0, 0, 0);
        Save(ref.name, "picture " + std::to_string(picture) + " enlarged",
             name + "-picture-" + std::to_string(picture),
             [&form] { return form->grab().toImage(); });
        item.ShotBorderMouseUp(item.ShotBorder, Ui::TMouseButton::mbLeft, 0, 0, 0);
        item.NextPicClick(item.NextPic);
    }
}

}  // namespace DemoCdCheck
