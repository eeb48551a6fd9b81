// Opening an item page whose first gallery picture is a large JPEG must not cost much more than
// opening it with a picture the size of the frame: the picture is decoded once, when first drawn.
// Paging through a long gallery keeps memory flat: nothing is kept between pictures.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <cstdio>
#include <fstream>
#include <string>

#include "DiscFixture.h"
#include "OffscreenApplication.h"
#include "RatioReporter.h"
#include "itempage/ItemFormUnit.h"

namespace {

constexpr int kGalleryPictures = 200;
// Memory may grow this much between the 20th and the 200th picture shown.
constexpr long kLargestGrowthKiB = 8 * 1024;
constexpr char kItemFile[] = "data\\item.d";

std::string JpegOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes.toStdString();
}

struct Disc {
    Testing::DiscFixture fixture;
    Disc() {
        fixture.Write("shots/large.jpg", JpegOf(1600, 1200));
        fixture.Write("shots/small.jpg", JpegOf(125, 94));
        fixture.Write("articles/a.txt", "An article of one line.");
        std::string gallery;
        for (int n = 0; n < kGalleryPictures; ++n) {
            // Pictures of different sizes, so that a kept picture would show.
            const std::string name = "shots/g" + std::to_string(n) + ".jpg";
            fixture.Write(name, JpegOf(400 + n % 7 * 40, 300 + n % 5 * 30));
            gallery += "[" + name + "]\n";
        }
        fixture.WriteContent("shots/gallery.il", gallery);
        fixture.WriteContent("shots/large.il", "[shots\\large.jpg]\n");
        fixture.WriteContent("shots/small.il", "[shots\\small.jpg]\n");
        fixture.WriteContent("data/item.d",
                             "[Large]\nTitleA=Large\narticle=articles\\a.txt\n"
                             "imagelist=shots\\large.il\n"
                             "[Small]\nTitleA=Small\narticle=articles\\a.txt\n"
                             "imagelist=shots\\small.il\n"
                             "[Gallery]\nTitleA=Gallery\narticle=articles\\a.txt\n"
                             "imagelist=shots\\gallery.il\n");
    }
};

Disc& TheDisc() {
    static Disc disc;
    return disc;
}

// Makes the page, shows it and renders its first frame, as the screen would.
void OpenAndPaint(benchmark::State& state, const char* section) {
    TheDisc();
    for (auto _ : state) {
        Ui::TForm* page = ItemFormUnit::CreateItemPage(nullptr, kItemFile, section);
        page->Show();
        benchmark::DoNotOptimize(page->grab());
        delete page;
    }
}

void BM_OpenWithLargePicture(benchmark::State& state) {
    OpenAndPaint(state, "Large");
}
BENCHMARK(BM_OpenWithLargePicture)->Unit(benchmark::kMillisecond);

void BM_OpenWithFramePicture(benchmark::State& state) {
    OpenAndPaint(state, "Small");
}
BENCHMARK(BM_OpenWithFramePicture)->Unit(benchmark::kMillisecond);

long ResidentKiB() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Shows every picture of the gallery in turn and returns how much memory
// grew from the 20th to the last.
long GalleryGrowthKiB() {
    TheDisc();
    ItemFormUnit::TItemForm* page = ItemFormUnit::CreateItemPage(nullptr, kItemFile, "Gallery");
    page->Show();
    auto& item = *page;
    long atTwenty = 0;
    for (int n = 1; n <= kGalleryPictures; ++n) {
        page->grab();
        if (n == 20) {
            atTwenty = ResidentKiB();
        }
        item.NextPicClick(item.NextPic);
    }
    const long growth = ResidentKiB() - atTwenty;
    delete page;
    return growth;
}

}  // namespace

int main(int argc, char** argv) {
    Testing::OffscreenApplication application(argc, argv);
    RatioReporter reporter;
    if (!reporter.RunAll(argc, argv)) {
        return 1;
    }
    reporter.PrintRatio("item page with a 1600 x 1200 JPEG / with a 125 x 94 JPEG",
                        "BM_OpenWithLargePicture", "BM_OpenWithFramePicture");
    const long growth = GalleryGrowthKiB();
    std::printf("memory growth from picture 20 to picture %d: %ld KiB (limit %ld KiB)\n",
                kGalleryPictures, growth, kLargestGrowthKiB);
    return growth < kLargestGrowthKiB ? 0 : 1;
}
