#include "PageStage.h"

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "PngWriter.h"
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
    const Ui::TLabel* label;
    Place place;
    const char* what;
};

// How the text overflows the label's box, or nothing when it fits.
std::optional<std::string> Overflow(const Ui::TLabel& label) {
    if (!label.Visible() || label.AutoSize() || label.Caption().empty()) {
        return std::nullopt;
    }
    const Ui::TLabel::TLaidOutText text = label.LayOut();
    int widest = 0;
    for (const QString& row : text.rows) {
        widest = std::max(widest, label.RowWidth(row));
    }
    if (widest > label.Width()) {
        return "is " + std::to_string(widest) + " pixels wide, and its box only " +
               std::to_string(label.Width()) + "; the rest is cut off";
    }
    // A row is read when its letters stand on a baseline inside the box.
    const int rowsShown =
        text.rowHeight > 0 ? std::max(1, (label.Height() - text.ascent) / text.rowHeight + 1) : 1;
    const int rows = static_cast<int>(text.rows.size());
    if (rows > rowsShown) {
        return "takes " + std::to_string(rows) + " lines, and its box shows " +
               std::to_string(rowsShown) + "; the rest is cut off";
    }
    return std::nullopt;
}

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
    QImage screen = MainForm->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&screen);
    for (Ui::TForm* form : {MainFormUnit::CurrentPage, modal}) {
        if (form != nullptr) {
            painter.drawImage(form->pos() - MainForm->pos(), form->grab().toImage());
        }
    }
    return screen;
}

std::string HtmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The pictures of an earlier run, which the new contact sheet would not list.
void RemoveOldPictures(const std::string& renderDir) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(renderDir, error)) {
        const std::string name = entry.path().filename().native();
        const bool isPicture = name.starts_with("page-") && name.ends_with(".png") &&
                               name.size() > 9 &&
                               std::all_of(name.begin() + 5, name.end() - 4,
                                           [](char c) { return c >= '0' && c <= '9'; });
        if (isPicture && entry.is_regular_file(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

void WriteFindingList(std::ostream& html, const std::vector<Finding>& findings) {
    html << "<ul>\n";
    for (const Finding& finding : findings) {
        html << "<li class=\"" << LevelName(finding.level) << "\">" << LevelName(finding.level)
             << ": " << HtmlEscaped(Location(finding));
        html << ": " << HtmlEscaped(finding.message) << "</li>\n";
    }
    html << "</ul>\n";
}

}  // namespace

bool PageStage::Run(const std::vector<ItemPageRef>& itemPages) {
    if (!renderDir_.empty()) {
        RemoveOldPictures(renderDir_);
        writer_ = std::make_unique<PngWriter>();
    }
    RunMainWindow();
    for (const ItemPageRef& page : itemPages) {
        RunItemPage(page);
    }
    // The pages beside the menu are the main window's.
    delete std::exchange(MainForm, nullptr);
    MainFormUnit::CurrentPage = nullptr;
    return !writer_ || writer_->Finish();
}

void PageStage::Save(const std::string& page, const std::string& title,
                     const std::function<QImage()>& draw) {
    if (!writer_) {
        return;
    }
    const std::string file = "page-" + std::to_string(renderings_.size() + 1) + ".png";
    writer_->Write(draw(), renderDir_ + "/" + file);
    renderings_.push_back({page, title, file});
}

// Each shown entry is selected as a click selects it. An item entry's page
// is modal: it is drawn over the window and closed as soon as it shows.
void PageStage::RunMainWindow() {
    MainFormUnit::SetPageKinds(
        {AboutFormUnit::CreateAboutPage, ListFormUnit::CreateListPage, [this](Ui::TForm* owner) {
             Ui::TForm* item = ItemFormUnit::CreateItemPage(owner);
             QTimer::singleShot(0, item, [this, item] {
                 if (selecting_ != 0) {
                     EntryShown(selecting_, item);
                 }
                 item->close();
             });
             return item;
         }});
    Ui::TForm::Create(nullptr, MainForm);
    MainForm->show();
    Save(DiscCheck::kMainPage, "at start", [] { return ComposeScreen(nullptr); });
    // A hidden start entry's page is open now and at no other time.
    const int start = MainFormUnit::ActiveItem;
    if (start != 0 && !MainFormUnit::MenuActions[static_cast<std::size_t>(start)].Shown) {
        CheckPageBeside(start);
    }
    for (int entry = 1; entry <= MainFormUnit::kMenuEntries; ++entry) {
        if (!MainFormUnit::MenuActions[static_cast<std::size_t>(entry)].Shown) {
            continue;
        }
        selecting_ = entry;
        // Chosen as a reader chooses: the pointer lights the entry, then clicks it.
        MainForm->MenuLabelMouseMove(MainForm->MenuLabel(entry), 0, 0, 0);
        MainForm->MainStatusLabel->SetTag(entry);
        Ui::Guarded([] { MainForm->MenuLabelClick(MainForm->MainStatusLabel); });
        // Drawn at rest, as once the pointer has left the menu.
        MainForm->BackgroundImageMouseMove(MainForm->BackgroundImage, 0, 0, 0);
        // An item entry was shown while its page was open; the entry chosen
        // before it is selected again since.
        if (MainFormUnit::ActiveItem == entry) {
            EntryShown(entry, nullptr);
            CheckPageBeside(entry);
        }
        selecting_ = 0;
    }
    MainForm->ExitButtonLabelMouseMove(MainForm->ExitButtonLabel, 0, 0, 0);
    CheckLabels(findings_, {{MainForm->MainStatusLabel,
                             {DiscCheck::kMainPage, MainFormUnit::kMenuFile, "Main", "ExitComment"},
                             "the exit button's status text"}});
}

void PageStage::EntryShown(int entry, Ui::TForm* modal) {
    CheckMainWindow(entry);
    Save(DiscCheck::kMainPage, "entry " + std::to_string(entry) + " chosen",
         [modal] { return ComposeScreen(modal); });
}

void PageStage::CheckMainWindow(int entry) {
    const Place place{DiscCheck::kMainPage, MainFormUnit::kMenuFile, "Menu" + std::to_string(entry),
                      ""};
    CheckLabels(findings_, {{MainForm->MenuLabel(entry),
                             {place.page, place.file, place.section, "Caption"},
                             "the caption"},
                            {MainForm->MainStatusLabel,
                             {place.page, place.file, place.section, "Comment"},
                             "the status text"}});
}

void PageStage::CheckPageBeside(int entry) {
    const std::string& action = MainFormUnit::CurrentAction.Action;
    const std::string file = MainFormUnit::PageFileName();
    if (MainFormUnit::CurrentPage == nullptr) {
        return;
    }
    if (action == "about" && AboutFormUnit::AboutForm != nullptr) {
        const std::string page = AboutPageName(file);
        CheckLabels(findings_, {{AboutFormUnit::AboutForm->InfoLabel,
                                 {page, file, "about", "infoA"},
                                 "the first text"},
                                {AboutFormUnit::AboutForm->Info2Label,
                                 {page, file, "about", "infoB"},
                                 "the second text"}});
        Save(page, "beside entry " + std::to_string(entry),
             [] { return MainFormUnit::CurrentPage->grab().toImage(); });
    } else if (action == "list" && ListFormUnit::ListForm != nullptr) {
        const std::string page = ListPageName(file);
        const ListFormUnit::TListForm& list = *ListFormUnit::ListForm;
        CheckLabels(findings_, {{list.ListTitle, {page, file, "@Main", "Title"}, "the title"}});
        // A name wider than its column is cut there, though the highlight shows it whole.
        for (const Ui::TLabel* column : {list.ItemListA, list.ItemListB}) {
            const int first =
                column == list.ItemListA ? ListFormUnit::kFirstIndexA : ListFormUnit::kFirstIndexB;
            const Ui::TLabel::TLaidOutText text = column->LayOut();
            for (std::size_t row = 0; row < text.rows.size(); ++row) {
                const std::size_t index = static_cast<std::size_t>(first) + row;
                const int width = column->RowWidth(text.rows[row]);
                if (width > column->Width() && index < ListFormUnit::EntryList.size()) {
                    findings_.Add(TRule::TextCutOff,
                                  {page, file, ListFormUnit::EntryList[index], ""},
                                  "the name is " + std::to_string(width) +
                                      " pixels wide and is cut at the column's " +
                                      std::to_string(column->Width()));
                }
            }
        }
        Save(page, "beside entry " + std::to_string(entry),
             [] { return MainFormUnit::CurrentPage->grab().toImage(); });
    }
}

void PageStage::RunItemPage(const ItemPageRef& ref) {
    MainFormUnit::CurrentItemFile = ref.file;
    MainFormUnit::CurrentSection = ref.section;
    const std::unique_ptr<Ui::TForm> form(ItemFormUnit::CreateItemPage(MainForm));
    ItemFormUnit::TItemForm& item = *ItemFormUnit::ItemForm;
    form->show();
    const Place at{ref.name, ref.file, ref.section, ""};
    std::vector<LabelKey> labels = {{item.MenuLabel01,
                                     {at.page, at.file, at.section, "CaptionA"},
                                     "the first button's caption"},
                                    {item.MenuLabel02,
                                     {at.page, at.file, at.section, "CaptionB"},
                                     "the second button's caption"},
                                    {item.MenuLabel03,
                                     {at.page, at.file, at.section, "CaptionC"},
                                     "the back button's caption"}};
    // The article covers the titles and descriptions.
    if (!item.ArticleText->Visible()) {
        labels.push_back({item.TitleLabelA, {at.page, at.file, at.section, "TitleA"}, "the title"});
        labels.push_back(
            {item.TitleLabelB, {at.page, at.file, at.section, "TitleB"}, "the subtitle"});
        labels.push_back(
            {item.InfoLabelA, {at.page, at.file, at.section, "InfoA"}, "the short description"});
        labels.push_back(
            {item.InfoLabelB, {at.page, at.file, at.section, "InfoB"}, "the description"});
    }
    CheckLabels(findings_, labels);
    Save(ref.name, "as it opens", [&form] { return form->grab().toImage(); });
    if (!writer_ || !ItemFormUnit::GalleryMode) {
        return;
    }
    const std::size_t pictures = ItemFormUnit::PictureList.size();
    for (std::size_t picture = 1; picture <= pictures; ++picture) {
        item.ShotBorderMouseDown(item.ShotBorder, Ui::TMouseButton::mbLeft, 0, 0, 0);
        Save(ref.name, "picture " + std::to_string(picture) + " enlarged",
             [&form] { return form->grab().toImage(); });
        item.ShotBorderMouseUp(item.ShotBorder, Ui::TMouseButton::mbLeft, 0, 0, 0);
        item.NextPicClick(item.NextPic);
    }
}

void WriteContactSheet(const std::string& renderDir, const std::vector<Rendering>& renderings,
                       const Findings& findings) {
    std::ofstream html(renderDir + "/index.html", std::ios::binary);
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Disc check</title>\n"
            "<style>body{font-family:sans-serif;background:#222;color:#eee}"
            "section{display:flex;gap:1em;margin:1em 0;border-top:1px solid #555;padding-top:1em}"
            "img{image-rendering:pixelated;border:1px solid #555}"
            ".error{color:#f77}.notice{color:#fd6}</style></head><body>\n"
            "<h1>Disc check</h1>\n";
    std::set<std::string> listed;
    for (const Rendering& rendering : renderings) {
        html << "<section><figure><img src=\"" << rendering.file << "\" alt=\"\"><figcaption>"
             << HtmlEscaped(ForDisplay(rendering.page)) << ": " << HtmlEscaped(rendering.title)
             << "</figcaption></figure>\n";
        // The findings stand beside a page's first picture only.
        if (listed.insert(rendering.page).second) {
            WriteFindingList(html, findings.OfPage(rendering.page));
        }
        html << "</section>\n";
    }
    std::vector<Finding> unseen;
    for (const Finding& finding : findings.All()) {
        if (!listed.contains(finding.page)) {
            unseen.push_back(finding);
        }
    }
    if (!unseen.empty()) {
        html << "<h2>Findings on pages that cannot be drawn</h2>\n";
        WriteFindingList(html, unseen);
    }
    html << "</body></html>\n";
}

}  // namespace DemoCdCheck
