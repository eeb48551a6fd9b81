#include "ui/FontResolver.h"

#include <QFontDatabase>
#include <QRawFont>
#include <array>
#include <map>
#include <memory>
#include <tuple>

namespace Ui {
namespace {

struct Substitution {
    std::string_view face;
    std::string_view substitute;
};

// Faces the pages ask for, by look: a bold condensed display face with
// Cyrillic, a Helvetica-like text face and its condensed cut, the old
// Windows dialog face. Symbol text without its face is drawn from Unicode
// arrows, which DejaVu Sans carries.
constexpr std::array<Substitution, 5> kSubstitutions = {{
    {"a_RubricaCn", "PT Sans Narrow"},
    {"PragmaticaCTT", "Liberation Sans"},
    {"PragmaticaCondCTT", "Liberation Sans Narrow"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Wingdings", "DejaVu Sans"},
}};
constexpr std::string_view kFallbackFace = "DejaVu Sans";

bool SameFace(std::string_view a, std::string_view b) {
    return QString::fromLatin1(a.data(), a.size())
               .compare(QString::fromLatin1(b.data(), b.size()), Qt::CaseInsensitive) == 0;
}

using CacheKey = std::tuple<std::string, int, bool, TFontCharset>;

std::map<CacheKey, std::unique_ptr<TResolvedFont>>& Cache() {
    static std::map<CacheKey, std::unique_ptr<TResolvedFont>> cache;
    return cache;
}

std::map<QString, bool>& SymbolCodeCache() {
    static std::map<QString, bool> cache;
    return cache;
}

bool FindsFace(const QString& asked, TFontCharset charset) {
    return !asked.isEmpty() && QFontDatabase::hasFamily(asked) &&
           (charset != TFontCharset::Symbol || DrawsSymbolCodes(asked));
}

std::unique_ptr<TResolvedFont> Resolve(const TFont& font) {
    const QString asked = DecodeText(font.Name());
    const bool found = FindsFace(asked, font.Charset());
    const QString family =
        found ? asked : DecodeText(SubstituteFace(font.Name()), TTextEncoding::Cp1252);

    QFont qfont(family);
    qfont.setPixelSize(font.Height() < 0 ? -font.Height()
                                         : (font.Height() > 0 ? font.Height() : 11));
    qfont.setBold(font.Bold());
    // Letters stand one by one at their own advances, as the old system set
    // them: no kerning, and in scripts that read without shaping no
    // ligatures either. Measuring then also skips the shaper, which word
    // wrapping asks about every word.
    qfont.setKerning(false);
    qfont.setStyleStrategy(QFont::StyleStrategy(QFont::PreferDefault | QFont::PreferNoShaping));
    // Glyphs must land on whole pixels, as they did on the original screens.
    qfont.setHintingPreference(QFont::PreferFullHinting);
    return std::make_unique<TResolvedFont>(TResolvedFont{
        qfont, QFontMetrics(qfont), found, EncodingFor(font.Charset(), found, SymbolSetOf(asked))});
}

}  // namespace

std::string_view SubstituteFace(std::string_view face) {
    for (const Substitution& s : kSubstitutions) {
        if (SameFace(s.face, face)) {
            return s.substitute;
        }
    }
    return kFallbackFace;
}

QString SubstituteFamily(const QString& face) {
    const QByteArray latin = face.toLatin1();
    const std::string_view substitute =
        SubstituteFace(std::string_view(latin.data(), latin.size()));
    return QString::fromLatin1(substitute.data(), static_cast<qsizetype>(substitute.size()));
}

const TResolvedFont& ResolveFont(const TFont& font) {
    CacheKey key{font.Name(), font.Height(), font.Bold(), font.Charset()};
    auto& slot = Cache()[key];
    if (!slot) {
        slot = Resolve(font);
    }
    return *slot;
}

bool DrawsSymbolCodes(const QString& family) {
    const auto known = SymbolCodeCache().find(family);
    if (known != SymbolCodeCache().end()) {
        return known->second;
    }
    constexpr char32_t kFirstSymbolCode = 0xF020;
    constexpr char32_t kLastSymbolCode = 0xF0FF;
    bool draws = false;
    if (QFontDatabase::hasFamily(family)) {
        const QRawFont face = QRawFont::fromFont(QFont(family));
        for (char32_t code = kFirstSymbolCode; code <= kLastSymbolCode && !draws; ++code) {
            draws = face.supportsCharacter(code);
        }
    }
    SymbolCodeCache().emplace(family, draws);
    return draws;
}

void InvalidateFontCache() {
    Cache().clear();
    SymbolCodeCache().clear();
}

}  // namespace Ui
