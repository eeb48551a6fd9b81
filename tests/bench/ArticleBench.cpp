// An RTF article must cost little more to load and lay out than the same text as plain text, and
// one line of scrolling must cost the same on a long article as on a short one: the box never lays
// the text out again to scroll it.

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "DiscFixture.h"
#include "OffscreenApplication.h"
#include "RatioReporter.h"
#include "ui/TForm.h"
#include "ui/TRichEdit.h"

namespace {

constexpr std::size_t kArticleBytes = 2 * 1024 * 1024;
constexpr double kLargestLoadRatio = 2.0;
constexpr double kLargestScrollRatio = 1.3;

// A paragraph of Russian text in Windows-1251, as the disc's articles hold.
const std::string kWords =
    "\xD1\xF2\xF0\xE0\xF2\xE5\xE3\xE8\xFF \xE2 \xF0\xE5\xE0\xEB\xFC\xED\xEE\xEC "
    "\xE2\xF0\xE5\xEC\xE5\xED\xE8 \xED\xE0 \xF1\xE5\xE2\xE5\xF0\xED\xEE\xEC "
    "\xF4\xF0\xEE\xED\xF2\xE5, ";

std::string RtfEscaped(const std::string& text) {
    std::string out;
    char hex[8];
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            std::snprintf(hex, sizeof hex, "\\'%02x", byte);
            out += hex;
        }
    }
    return out;
}

// The same paragraphs as an RTF article, with a heading now and then and a
// bold word in each, and as plain text.
struct Articles {
    Testing::DiscFixture disc;
    Articles() {
        std::string rtf =
            "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New "
            "Roman;}{\\f1\\fswiss\\fcharset204 Arial;}}{\\colortbl;\\red0\\green0\\blue128;}\n";
        std::string plain;
        for (int n = 0; rtf.size() < kArticleBytes; ++n) {
            std::string paragraph;
            for (int w = 0; w < 6; ++w) {
                paragraph += kWords;
            }
            if (n % 20 == 0) {
                rtf += "\\pard\\sb120\\f1\\fs24\\cf1\\b " + RtfEscaped(kWords) + "\\b0\\cf0\\par\n";
                plain += kWords + "\r\n";
            }
            rtf += "\\pard\\fi284\\sa60\\f0\\fs20 {\\b " + RtfEscaped(kWords) + "}" +
                   RtfEscaped(paragraph) + "\\par\n";
            plain += kWords + paragraph + "\r\n";
        }
        rtf += "}";
        disc.Write("article.rtf", rtf);
        disc.Write("article.txt", plain);
        disc.Write("long.txt", Lines(20000));
        disc.Write("short.txt", Lines(100));
    }

    static std::string Lines(int count) {
        std::string text;
        for (int n = 1; n <= count; ++n) {
            text += "Line " + std::to_string(n) + "\r\n";
        }
        return text;
    }
};

Articles& TheArticles() {
    static Articles articles;
    return articles;
}

class ArticleForm : public Ui::TForm {
  public:
    ArticleForm() : Ui::TForm(nullptr) {
        SetClientSize(400, 400);
        Box = Add<Ui::TRichEdit>("ArticleText");
        Box->SetBounds(4, 14, 349, 370);
    }

    Ui::TRichEdit* Box;
};

void LoadAndCount(benchmark::State& state, const char* file) {
    TheArticles();
    ArticleForm form;
    for (auto _ : state) {
        form.Box->LoadFromFile(file);
        benchmark::DoNotOptimize(form.Box->LineCount());
    }
}

void BM_LoadRtfArticle(benchmark::State& state) {
    LoadAndCount(state, "article.rtf");
}
BENCHMARK(BM_LoadRtfArticle)->Unit(benchmark::kMillisecond);

void BM_LoadSameTextAsPlainText(benchmark::State& state) {
    LoadAndCount(state, "article.txt");
}
BENCHMARK(BM_LoadSameTextAsPlainText)->Unit(benchmark::kMillisecond);

// A box showing an article, scrolled into the middle of it.
struct ScrolledArticle {
    explicit ScrolledArticle(const char* file) {
        form.Show();
        form.Box->LoadFromFile(file);
        for (int n = 0; n < 50; ++n) {
            form.Box->Scroll(Ui::SB_LINEDOWN);
        }
    }

    // Seconds for a number of steps of one line down and back up, each drawn
    // at once (rendered into an image, which needs no screen).
    double TimeSteps(int steps) {
        QWidget* text = static_cast<QAbstractScrollArea*>(form.Box->Widget())->viewport();
        const auto start = std::chrono::steady_clock::now();
        for (int n = 0; n < steps; ++n) {
            form.Box->Scroll(n % 2 == 0 ? Ui::SB_LINEDOWN : Ui::SB_LINEUP);
            QCoreApplication::processEvents();
            benchmark::DoNotOptimize(text->grab());
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    ArticleForm form;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The two articles take turns, round after round, so that whatever else the
// machine does weighs on both alike; the ratio is that of the medians.
double ScrollRatio() {
    TheArticles();
    ScrolledArticle longArticle("long.txt");
    ScrolledArticle shortArticle("short.txt");
    std::vector<double> longTimes;
    std::vector<double> shortTimes;
    constexpr int kRounds = 31;
    constexpr int kStepsPerRound = 200;
    for (int round = 0; round < kRounds; ++round) {
        longTimes.push_back(longArticle.TimeSteps(kStepsPerRound));
        shortTimes.push_back(shortArticle.TimeSteps(kStepsPerRound));
    }
    const double longStep = Median(longTimes) / kStepsPerRound;
    const double shortStep = Median(shortTimes) / kStepsPerRound;
    std::printf("line step with repaint: %.1f us on 20,000 lines, %.1f us on 100 lines\n",
                longStep * 1e6, shortStep * 1e6);
    return longStep / shortStep;
}

}  // namespace

int main(int argc, char** argv) {
    Testing::OffscreenApplication application(argc, argv);
    RatioReporter reporter;
    if (!reporter.RunAll(argc, argv)) {
        return 1;
    }
    const bool load =
        reporter.PrintRatio("2 MB RTF article / the same text as plain text", "BM_LoadRtfArticle",
                            "BM_LoadSameTextAsPlainText", kLargestLoadRatio);
    const double scrollRatio = ScrollRatio();
    std::printf("line step on 20,000 lines / on 100 lines: %.2f (limit %.2f)\n", scrollRatio,
                kLargestScrollRatio);
    const bool scroll = scrollRatio < kLargestScrollRatio;
    return load && scroll ? 0 : 1;
}
