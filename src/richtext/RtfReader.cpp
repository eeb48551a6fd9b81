/*
 * Turns the bytes of an RTF file into a Document. Read pulls tokens from the tokenizer and
 * dispatches them. Each group pushes a copy of the GroupState that its end pops, so the
 * destination and formats in force are always the innermost group's. Text bytes and characters
 * wait in pendingBytes_ and pendingText_ until a word that may change format or destination
 * flushes them, decoded in the font's code page, to the DocumentBuilder, the font table or
 * nowhere. Damage never stops the reading: the first is recorded and the rest of the file is still
 * read.
 */
#include "richtext/RtfReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "richtext/CodePageDecoder.h"
#include "richtext/ColourTable.h"
#include "richtext/ControlWords.h"
#include "richtext/DocumentBuilder.h"
#include "richtext/FontTable.h"
#include "richtext/GroupState.h"
#include "richtext/PictureBuilder.h"
#include "richtext/RtfTokenizer.h"

namespace RichText {
namespace {

// Groups nest a few dozen deep in the files of every writer seen; a reader that followed a file
// any deeper would only be following damage.
constexpr std::size_t kMaxGroupDepth = 512;
// Face names on Windows have at most 31 characters; a longer name is damage, and every run of
// text copies the name of its font.
constexpr std::size_t kMaxFontName = 255;
// The most tab stops a paragraph can have in the word processors that write RTF.
constexpr std::size_t kMaxTabStops = 64;
// \picscalex and \picscaley beyond ten times are no picture's.
constexpr int kMaxPictureScale = 1000;
// A fallback for one Unicode character longer than this is no writer's.
constexpr int kMaxUnicodeSkip = 255;
// Bounds that Parameter cuts the matching words to; a number beyond them is noted as damage.
constexpr int kMaxTableLevel = 64;
constexpr int kMaxCodePage = 65535;
constexpr int kMaxMappingMode = 8;
constexpr int kMaxBitsPerPixel = 32;
constexpr int kMaxPlanes = 32;

constexpr char16_t kReplacement = 0xFFFD;
constexpr std::string_view kRtfSignature = "{\\rtf";

// True for an empty span as well, since all_of holds when there is nothing to test. Zero bytes
// count, so padding of zeros after the last brace is let pass like spaces.
bool IsWhitespace(std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) {
        return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == 0;
    });
}

// Holds all the state of one pass over the bytes. ReadRtf makes a fresh reader for each call, and
// Read resets nothing, so a reader is read once.
class RtfReader {
  public:
    explicit RtfReader(std::span<const std::uint8_t> bytes) : tokenizer_(bytes) {}

    Document Read();

  private:
    // The stack is never empty: OnGroupEnd never pops its first entry, the state outside the
    // document's group, so back() always has an element.
    GroupState& State() { return stack_.back(); }
    const GroupState& State() const { return stack_.back(); }
    Destination CurrentDestination() const { return State().destination; }

    void OnGroupStart();
    void OnGroupEnd();
    void OnText(std::span<const std::uint8_t> bytes);
    void OnControlSymbol(char symbol);
    void OnControlWord(const RtfToken& token);
    void OnBinary(std::span<const std::uint8_t> data);

    // Whether a token is a fallback character of the last \u, which is passed over.
    bool ConsumeFallback();
    void AddBytes(std::span<const std::uint8_t> bytes);
    void AddFontTableBytes(std::span<const std::uint8_t> bytes);
    void AddCharacter(char32_t character);
    void AddUnicode(const RtfToken& token);
    bool TakesText() const;
    // Decodes the bytes waiting for their code page into the waiting text.
    void FlushBytes();
    // Hands the waiting text to its destination, in the format in force.
    void FlushText();

    bool HandleWrapper(Keyword keyword);
    void HandleDestination(Keyword keyword);
    void HandleTableWord(Keyword keyword, const RtfToken& token);
    void HandleParagraphWord(Keyword keyword, const RtfToken& token);
    void HandleCharacterWord(Keyword keyword, const RtfToken& token);
    void HandlePictureWord(Keyword keyword, const RtfToken& token);
    void HandleTableEntryWord(Keyword keyword, const RtfToken& token);

    int DocumentCodePage() const;
    int CodePageOf(const Font* font) const;
    const Font* CurrentFont() const;
    CharacterFormat CurrentCharacterFormat() const;
    ParagraphFormat CurrentParagraphFormat() const;

    // The parameter cut to the range the word allows; a number outside it is damage.
    int Parameter(const RtfToken& token, int low, int high, int missing);
    // A length in twips, cut to kMaxLength either way. Lengths that cannot be negative, such as
    // spacing, pass 0 as low; a missing number gives 0.
    int Length(const RtfToken& token, int low = -kMaxLength) {
        return Parameter(token, low, kMaxLength, 0);
    }
    // An on-off word: a bare word or any nonzero number turns it on, and only a number of 0 turns
    // it off.
    static bool Switch(const RtfToken& token) {
        return !token.hasParameter || token.parameter != 0;
    }
    void NoteDamage(const char* damage);
    void NoteAfterEnd();

    RtfTokenizer tokenizer_;
    // The state outside the document's group, then the state of each open group.
    std::vector<GroupState> stack_ = {GroupState{}};
    // Groups opened beyond kMaxGroupDepth, whose content is passed over.
    std::size_t ignoredGroups_ = 0;
    // Set when the group at stack size 2, the document's own, closes. After that, any token but
    // whitespace text is damage.
    bool documentEnded_ = false;
    // The paragraph format in force when the document's group last closed.
    ParagraphFormat endFormat_;
    bool endInTable_ = false;
    bool notedAfterEnd_ = false;
    // The fallback bytes of the last \u still to pass over.
    int fallbackLeft_ = 0;
    // "\*" came just before: a destination the reader does not know is passed over.
    bool optionalDestination_ = false;

    // Bytes of text not yet decoded, kept together so that a double-byte character spread over
    // plain text, \'hh and escaped symbols decodes as one.
    std::vector<std::uint8_t> pendingBytes_;
    // Decoded text not yet handed on. It goes out in the format in force when a word that may
    // change that format flushes it.
    std::u16string pendingText_;

    // \ansi, \mac, \pc or \pca, and \ansicpg, which overrides them. \ansi names the writing
    // system's ANSI code page, the disc's.
    int characterSetCodePage_ = kDiscCodePage;
    // \ansicpg's number; zero or none leaves the code page to characterSetCodePage_.
    std::optional<int> ansiCodePage_;
    // \deff: the font of text whose group gives no \f.
    int defaultFont_ = 0;
    // The group depth at which the font entry being read began: its end ends the entry.
    std::size_t fontEntryDepth_ = 0;

    CodePageDecoder decoder_;
    FontTable fonts_;
    ColourTable colours_;
    PictureBuilder picture_;
    DocumentBuilder builder_;

    bool readCompletely_ = true;
    std::string damage_;
};

// Groups beyond the depth limit are skipped whole by counting braces: a start raises
// ignoredGroups_, an end lowers it. The end that brings it back to zero is swallowed too, so it
// never reaches OnGroupEnd.
Document RtfReader::Read() {
    for (RtfToken token = tokenizer_.Next(); token.kind != TokenKind::End;
         token = tokenizer_.Next()) {
        if (ignoredGroups_ > 0) {
            if (token.kind == TokenKind::GroupStart) {
                ++ignoredGroups_;
            } else if (token.kind == TokenKind::GroupEnd) {
                --ignoredGroups_;
            }
            continue;
        }
        switch (token.kind) {
            case TokenKind::GroupStart:
                OnGroupStart();
                break;
            case TokenKind::GroupEnd:
                OnGroupEnd();
                break;
            case TokenKind::Text:
                OnText(token.bytes);
                break;
            case TokenKind::HexByte:
                NoteAfterEnd();
                optionalDestination_ = false;
                if (!ConsumeFallback()) {
                    AddBytes(std::span<const std::uint8_t>(&token.byte, 1));
                }
                break;
            case TokenKind::ControlSymbol:
                OnControlSymbol(token.symbol);
                break;
            case TokenKind::ControlWord:
                OnControlWord(token);
                break;
            case TokenKind::Binary:
                OnBinary(token.bytes);
                break;
            case TokenKind::End:
                break;
        }
    }
    // Text read since the last word still waits; it must reach the builder before Finish closes
    // the paragraph.
    FlushText();
    if (tokenizer_.WasCut()) {
        NoteDamage("the data ends inside a control word");
    }
    // ignoredGroups_ above zero means a group past the depth limit was still being skipped when
    // the data ended.
    if (stack_.size() > 1 || ignoredGroups_ > 0) {
        NoteDamage("the data ends before its groups are closed");
    }
    if (builder_.BudgetSpent()) {
        NoteDamage("the document is too large to hold");
    }
    // A paragraph the document's group left open has the format in force when that group
    // closed, not the defaults outside it.
    const bool inDocument = stack_.size() > 1 || !documentEnded_;
    // With the document's group closed and no group open, State() is the outer default state, so
    // the format comes from endFormat_ instead. A file cut short inside its groups uses the
    // innermost open group's format and table level.
    Document document;
    document.blocks = builder_.Finish(inDocument ? CurrentParagraphFormat() : endFormat_,
                                      inDocument ? State().tableLevel > 0 : endInTable_);
    document.readCompletely = readCompletely_;
    document.damage = damage_;
    return document;
}

void RtfReader::OnGroupStart() {
    FlushText();
    NoteAfterEnd();
    fallbackLeft_ = 0;
    optionalDestination_ = false;
    // The stack also holds the outer state, so this allows kMaxGroupDepth open groups; the next
    // group, and all inside it, is skipped by Read.
    if (stack_.size() > kMaxGroupDepth) {
        NoteDamage("groups are nested too deeply");
        ++ignoredGroups_;
        return;
    }
    // The new group starts with a copy of its parent's state, which the pop in OnGroupEnd
    // restores.
    stack_.push_back(State());
}

void RtfReader::OnGroupEnd() {
    FlushText();
    fallbackLeft_ = 0;
    optionalDestination_ = false;
    // A stray closing brace with only the outer state left is noted and ignored, which keeps the
    // stack from emptying.
    if (stack_.size() == 1) {
        NoteDamage("a group is closed that was never opened");
        return;
    }
    // Both destinations are read before the pop. Table and picture ends depend on leaving their
    // destination, not on each nested group inside it closing.
    const Destination closing = CurrentDestination();
    const Destination outer = stack_[stack_.size() - 2].destination;
    // fontEntryDepth_ is the stack size when \fN came, so the entry ends with the group that held
    // \fN or any group outside it. \f0 read at size 4 ends when a size-4 group closes, while a
    // size-5 group inside the entry leaves it open.
    if (fonts_.Current() && stack_.size() <= fontEntryDepth_) {
        fonts_.End();
    }
    // Groups inside the colour table inherit its destination; only the end of the table's own
    // group, whose parent is elsewhere, ends the table.
    if (closing == Destination::ColourTable && outer != Destination::ColourTable) {
        colours_.EndTable();
    }
    // Size 2 means the group closing is the document's own. Its paragraph format and table level
    // are kept for the paragraph Finish may still have to close.
    if (stack_.size() == 2) {
        documentEnded_ = true;
        endFormat_ = CurrentParagraphFormat();
        endInTable_ = State().tableLevel > 0;
    }
    stack_.pop_back();
    // After the pop, State() is the picture group's parent, so the hidden check uses the
    // surrounding text's \v. A picture whose kind is unknown, or whose parent takes no inline
    // items, is dropped.
    if (closing == Destination::Picture && outer != Destination::Picture) {
        std::optional<Picture> picture = picture_.Finish();
        if (picture && !State().hidden &&
            (outer == Destination::Text || outer == Destination::ListText)) {
            builder_.AppendPicture(outer == Destination::Text ? DocumentBuilder::Target::Text
                                                              : DocumentBuilder::Target::Prefix,
                                   std::move(*picture));
        }
    }
}

void RtfReader::OnText(std::span<const std::uint8_t> bytes) {
    // Writers end files with line ends, spaces or zero bytes after the last brace.
    if (documentEnded_ && IsWhitespace(bytes)) {
        return;
    }
    NoteAfterEnd();
    optionalDestination_ = false;
    // Each byte is one fallback character: with 2 left and 5 bytes, the first 2 are dropped, 3 go
    // on, and fallbackLeft_ becomes 0.
    const auto skipped = std::min(bytes.size(), static_cast<std::size_t>(fallbackLeft_));
    fallbackLeft_ -= static_cast<int>(skipped);
    AddBytes(bytes.subspan(skipped));
}

// \* sets the flag without using up a fallback character.
void RtfReader::OnControlSymbol(char symbol) {
    NoteAfterEnd();
    if (symbol == '*') {
        optionalDestination_ = true;
        return;
    }
    optionalDestination_ = false;
    if (ConsumeFallback()) {
        return;
    }
    switch (symbol) {
        case '\\':
        case '{':
        case '}': {
            // Escaped bytes belong to the text around them: in a double-byte code page a
            // backslash or brace can be the trail byte of a character.
            const auto byte = static_cast<std::uint8_t>(symbol);
            AddBytes(std::span<const std::uint8_t>(&byte, 1));
            break;
        }
        // \~ is the no-break space, \- the optional hyphen and \_ the non-breaking hyphen. They
        // are added as characters, with no code page involved.
        case '~':
            AddCharacter(u'\u00A0');
            break;
        case '-':
            AddCharacter(u'\u00AD');
            break;
        case '_':
            AddCharacter(u'\u2011');
            break;
        default:
            // Index subentries (\:), formula characters (\|) and "\'" without its digits.
            break;
    }
}

// A word counts as one fallback character and is then ignored entirely, even one that would change
// the format.
void RtfReader::OnControlWord(const RtfToken& token) {
    NoteAfterEnd();
    if (ConsumeFallback()) {
        optionalDestination_ = false;
        return;
    }
    const KeywordInfo info = LookUpKeyword(token.word);
    const Keyword keyword = info.keyword;
    // \* before a word the reader does not take as a destination hides the rest of the group. The
    // flag is cleared either way, so it covers only this word.
    if (std::exchange(optionalDestination_, false) && !IsDestination(keyword)) {
        FlushText();
        State().destination = Destination::Hidden;
        return;
    }
    if (CurrentDestination() == Destination::Hidden || HandleWrapper(keyword)) {
        return;
    }
    if (keyword == Keyword::Unicode) {
        AddUnicode(token);
        return;
    }
    if (keyword == Keyword::Character) {
        AddCharacter(info.character);
        return;
    }
    // An unknown word changes nothing and so leaves the waiting text in place.
    if (keyword == Keyword::Unknown) {
        return;
    }
    // Any other word may change format, destination or paragraph, so the text read so far goes out
    // first, in the state it was read in.
    FlushText();
    if (IsDestination(keyword)) {
        HandleDestination(keyword);
        return;
    }
    switch (keyword) {
        case Keyword::Ansi:
            // Each character-set word names a fixed code page. A nonzero \ansicpg overrides
            // whichever was set last; see DocumentCodePage.
            characterSetCodePage_ = kDiscCodePage;
            break;
        case Keyword::Mac:
            characterSetCodePage_ = 10000;
            break;
        case Keyword::Pc:
            characterSetCodePage_ = 437;
            break;
        case Keyword::Pca:
            characterSetCodePage_ = 850;
            break;
        case Keyword::AnsiCodePage:
            // A 0, or a missing number, is stored but means no override.
            ansiCodePage_ = Parameter(token, 0, kMaxCodePage, 0);
            break;
        case Keyword::DefaultFont:
            // Any font number is allowed; only a number the token could not hold counts as damage.
            defaultFont_ = Parameter(token, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max(), 0);
            break;
        case Keyword::Font:
        case Keyword::FontCharSet:
        case Keyword::FontCodePage:
        case Keyword::Red:
        case Keyword::Green:
        case Keyword::Blue:
            HandleTableEntryWord(keyword, token);
            break;
        case Keyword::Paragraph:
        case Keyword::ParagraphDefaults:
        case Keyword::Line:
        case Keyword::Tab:
        case Keyword::AlignLeft:
        case Keyword::AlignRight:
        case Keyword::AlignCentre:
        case Keyword::AlignJustify:
        case Keyword::LeftIndent:
        case Keyword::RightIndent:
        case Keyword::FirstLineIndent:
        case Keyword::SpaceBefore:
        case Keyword::SpaceAfter:
        case Keyword::LineSpacing:
        case Keyword::LineSpacingMultiple:
        case Keyword::TabPosition:
        case Keyword::TabRight:
        case Keyword::TabCentre:
        case Keyword::TabDecimal:
        case Keyword::BarTab:
            HandleParagraphWord(keyword, token);
            break;
        case Keyword::InTable:
        case Keyword::TableLevel:
        case Keyword::RowDefaults:
        case Keyword::RowLeft:
        case Keyword::RowGap:
        case Keyword::CellBoundary:
        case Keyword::Cell:
        case Keyword::Row:
        case Keyword::NestedCell:
        case Keyword::NestedRow:
            HandleTableWord(keyword, token);
            break;
        case Keyword::Png:
        case Keyword::Jpeg:
        case Keyword::Emf:
        case Keyword::Wmf:
        case Keyword::Dib:
        case Keyword::DeviceBitmap:
        case Keyword::OtherPicture:
        case Keyword::PictureWidth:
        case Keyword::PictureHeight:
        case Keyword::PictureGoalWidth:
        case Keyword::PictureGoalHeight:
        case Keyword::PictureScaleX:
        case Keyword::PictureScaleY:
        case Keyword::BitmapBitsPerPixel:
        case Keyword::BitmapPlanes:
        case Keyword::BitmapBytesPerRow:
            HandlePictureWord(keyword, token);
            break;
        // Character words, and any known word not listed above, go to HandleCharacterWord, which
        // ignores those it does not handle.
        default:
            HandleCharacterWord(keyword, token);
            break;
    }
}

// All of \bin's data counts as one fallback character. Outside a picture it is dropped, since it
// is no text.
void RtfReader::OnBinary(std::span<const std::uint8_t> data) {
    NoteAfterEnd();
    optionalDestination_ = false;
    if (ConsumeFallback()) {
        return;
    }
    FlushText();
    if (CurrentDestination() == Destination::Picture) {
        picture_.AddBinary(data);
    }
}

bool RtfReader::ConsumeFallback() {
    if (fallbackLeft_ == 0) {
        return false;
    }
    --fallbackLeft_;
    return true;
}

void RtfReader::AddBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return;
    }
    switch (CurrentDestination()) {
        case Destination::Text:
        case Destination::ListText:
            pendingBytes_.insert(pendingBytes_.end(), bytes.begin(), bytes.end());
            break;
        case Destination::FontTable:
            AddFontTableBytes(bytes);
            break;
        // The colour values come through \red, \green and \blue. Of the text, only each semicolon
        // matters, ending one entry.
        case Destination::ColourTable:
            for (const std::uint8_t byte : bytes) {
                if (byte == ';') {
                    colours_.EndEntry();
                }
            }
            break;
        case Destination::Picture:
            picture_.AddHexText(bytes);
            break;
        case Destination::Hidden:
        case Destination::UnicodePair:
        case Destination::Object:
            break;
    }
}

// Splits the bytes at each semicolon. Bytes before one join the waiting bytes of the open entry.
// At the semicolon they are flushed into its name before End stores the entry; flushing after End
// would find no entry and drop them. Bytes after a semicolon are dropped, since no entry is open
// until the next \f: "Arial;x" gives the name Arial and loses x.
void RtfReader::AddFontTableBytes(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const auto semicolon = std::find(bytes.begin(), bytes.end(), std::uint8_t{';'});
        const auto length = static_cast<std::size_t>(semicolon - bytes.begin());
        if (fonts_.Current()) {
            pendingBytes_.insert(pendingBytes_.end(), bytes.begin(), semicolon);
        }
        if (semicolon == bytes.end()) {
            return;
        }
        FlushText();
        fonts_.End();
        bytes = bytes.subspan(length + 1);
    }
}

bool RtfReader::TakesText() const {
    switch (CurrentDestination()) {
        case Destination::Text:
        case Destination::ListText:
            return true;
        case Destination::FontTable:
            return fonts_.Current() != nullptr;
        default:
            return false;
    }
}

void RtfReader::AddCharacter(char32_t character) {
    if (!TakesText()) {
        return;
    }
    // Waiting bytes are decoded first, so characters keep their order with the bytes before them.
    FlushBytes();
    if (character <= 0xFFFF) {
        pendingText_.push_back(static_cast<char16_t>(character));
        return;
    }
    // Characters above 16 bits become a surrogate pair. 0x1F600 less 0x10000 is 0xF600; its top 10
    // bits give 0xD800 + 0x3D = 0xD83D, and its low 10 bits give 0xDC00 + 0x200 = 0xDE00.
    character -= 0x10000;
    pendingText_.push_back(static_cast<char16_t>(0xD800 + (character >> 10)));
    pendingText_.push_back(static_cast<char16_t>(0xDC00 + (character & 0x3FF)));
}

void RtfReader::AddUnicode(const RtfToken& token) {
    // Numbers above 32767 are usually written as the negative 16-bit number with the same bits;
    // some writers give them as they are, and a few give characters beyond 16 bits.
    constexpr int kLowest = -32768;
    constexpr int kHighest = 0x10FFFF;
    fallbackLeft_ = State().unicodeSkip;
    if (!token.hasParameter || token.parameterOverflow || token.parameter < kLowest ||
        token.parameter > kHighest) {
        NoteDamage("a number is out of range");
        AddCharacter(kReplacement);
        return;
    }
    const int value = token.parameter;
    if (value != 0) {
        AddCharacter(static_cast<char32_t>(value < 0 ? value + 65536 : value));
    }
}

void RtfReader::FlushBytes() {
    if (pendingBytes_.empty()) {
        return;
    }
    int codePage = 0;
    if (CurrentDestination() == Destination::FontTable) {
        // A symbol font's own name is written in letters, not in its glyph numbers.
        codePage = CodePageOf(fonts_.Current());
        codePage = codePage == kSymbolCodePage ? DocumentCodePage() : codePage;
    } else {
        // Text bytes decode in the code page of the group's font, or of \deff's font when the
        // group gives none.
        codePage = CodePageOf(CurrentFont());
    }
    decoder_.Decode(codePage, pendingBytes_, pendingText_);
    pendingBytes_.clear();
}

void RtfReader::FlushText() {
    FlushBytes();
    if (pendingText_.empty()) {
        return;
    }
    switch (CurrentDestination()) {
        case Destination::Text:
        case Destination::ListText:
            // Hidden text is dropped here, but the waiting text is still cleared below, so it
            // never reaches a later run.
            if (!State().hidden) {
                builder_.AppendText(CurrentDestination() == Destination::Text
                                        ? DocumentBuilder::Target::Text
                                        : DocumentBuilder::Target::Prefix,
                                    pendingText_, CurrentCharacterFormat());
            }
            break;
        case Destination::FontTable:
            if (Font* font = fonts_.Current()) {
                // room is what is left of kMaxFontName. With 250 characters held and 10 waiting, 5
                // are appended and the damage is noted. The min keeps the unsigned subtraction
                // from wrapping.
                const std::size_t room = kMaxFontName - std::min(font->name.size(), kMaxFontName);
                if (pendingText_.size() > room) {
                    NoteDamage("a font name is too long");
                }
                font->name.append(pendingText_, 0, room);
            }
            break;
        default:
            break;
    }
    // Cleared whatever the destination, so text with nowhere to go does not carry into the next
    // destination.
    pendingText_.clear();
}

bool RtfReader::HandleWrapper(Keyword keyword) {
    GroupState& state = State();
    if (state.destination == Destination::UnicodePair) {
        if (keyword == Keyword::UnicodeHalf) {
            state.destination = state.revived;
        }
        return true;
    }
    if (state.destination == Destination::Object) {
        if (keyword == Keyword::ObjectResult) {
            state.destination = state.revived;
        }
        return true;
    }
    return false;
}

void RtfReader::HandleDestination(Keyword keyword) {
    GroupState& state = State();
    const bool inText = state.destination == Destination::Text;
    switch (keyword) {
        case Keyword::FontTable:
            state.destination = Destination::FontTable;
            break;
        case Keyword::ColourTable:
            // A new colour table replaces any earlier one rather than adding to it.
            colours_.Clear();
            state.destination = Destination::ColourTable;
            break;
        case Keyword::Picture:
            // Pictures are read only where they can show. One in another destination, such as the
            // font table, has its group hidden.
            if (inText || state.destination == Destination::ListText) {
                picture_.Begin();
                state.destination = Destination::Picture;
            } else {
                state.destination = Destination::Hidden;
            }
            break;
        case Keyword::ListText:
            // List text is taken only straight from the text. Inside any other destination, list
            // text included, its group is hidden.
            state.destination = inText ? Destination::ListText : Destination::Hidden;
            break;
        case Keyword::UnicodePair:
            state.revived = state.destination;
            state.destination = Destination::UnicodePair;
            break;
        case Keyword::Object:
            state.revived = state.destination;
            state.destination = Destination::Object;
            break;
        case Keyword::NestedTableProperties:
            // Only marks the group, so that its row words are left to the nested table; the
            // destination stays as it was.
            state.nestedTableProperties = true;
            break;
        case Keyword::HiddenDestination:
            state.destination = Destination::Hidden;
            break;
        default:
            // A field's result, a shape's picture, and \ud or \result outside the group they
            // belong to: their content is read as the content around them.
            break;
    }
}

void RtfReader::HandleTableEntryWord(Keyword keyword, const RtfToken& token) {
    constexpr int kMaxColour = 255;
    GroupState& state = State();
    const int anyNumber = std::numeric_limits<int>::max();
    switch (keyword) {
        case Keyword::Font:
            if (state.destination == Destination::FontTable) {
                // Inside the font table, \fN starts an entry, ending any open one. It records the
                // stack size, so the closing of this group ends the entry too. Elsewhere \fN picks
                // the font of the text.
                fonts_.Begin(Parameter(token, -anyNumber - 1, anyNumber, 0));
                fontEntryDepth_ = stack_.size();
            } else {
                state.font = Parameter(token, -anyNumber - 1, anyNumber, 0);
            }
            break;
        case Keyword::FontCharSet:
            if (Font* font = fonts_.Current();
                font && state.destination == Destination::FontTable) {
                // \fcharset and \cpg are ignored outside an open entry of the font table.
                font->charSet = Parameter(token, 0, anyNumber, 0);
            }
            break;
        case Keyword::FontCodePage:
            if (Font* font = fonts_.Current();
                font && state.destination == Destination::FontTable) {
                font->codePage = Parameter(token, 0, kMaxCodePage, 0);
            }
            break;
        default:
            // Colour words outside the colour table change nothing.
            if (state.destination != Destination::ColourTable) {
                break;
            }
            // Parameter first cuts the value to 0..255, so the cast keeps it; \red300 gives 255
            // and notes damage.
            const auto value = static_cast<std::uint8_t>(Parameter(token, 0, kMaxColour, 0));
            if (keyword == Keyword::Red) {
                colours_.SetRed(value);
            } else if (keyword == Keyword::Green) {
                colours_.SetGreen(value);
            } else {
                colours_.SetBlue(value);
            }
            break;
    }
}

void RtfReader::HandleParagraphWord(Keyword keyword, const RtfToken& token) {
    GroupState& state = State();
    ParagraphFormat& format = state.paragraph;
    const bool inText = state.destination == Destination::Text;
    switch (keyword) {
        case Keyword::Paragraph:
            // \par ends a paragraph only in the text; in list text or any other destination it
            // does nothing. The table level decides whether the paragraph goes into the cell being
            // read.
            if (inText) {
                builder_.EndParagraph(CurrentParagraphFormat(), state.tableLevel > 0);
            }
            break;
        case Keyword::ParagraphDefaults:
            // This also resets tableLevel, so a table paragraph must give \intbl again after
            // \pard.
            state.ResetParagraphFormat();
            break;
        case Keyword::Line:
            if (inText && !state.hidden) {
                builder_.AppendLineBreak();
            }
            break;
        case Keyword::Tab:
            if (state.hidden) {
                break;
            }
            if (inText) {
                builder_.AppendTab(DocumentBuilder::Target::Text);
            } else if (state.destination == Destination::ListText) {
                builder_.AppendTab(DocumentBuilder::Target::Prefix);
            }
            break;
        case Keyword::AlignLeft:
            format.alignment = Alignment::Left;
            break;
        case Keyword::AlignRight:
            format.alignment = Alignment::Right;
            break;
        case Keyword::AlignCentre:
            format.alignment = Alignment::Centre;
            break;
        case Keyword::AlignJustify:
            format.alignment = Alignment::Justify;
            break;
        case Keyword::LeftIndent:
            format.leftIndent = Length(token);
            break;
        case Keyword::RightIndent:
            format.rightIndent = Length(token);
            break;
        case Keyword::FirstLineIndent:
            format.firstLineIndent = Length(token);
            break;
        case Keyword::SpaceBefore:
            format.spaceBefore = Length(token, 0);
            break;
        case Keyword::SpaceAfter:
            format.spaceAfter = Length(token, 0);
            break;
        case Keyword::LineSpacing:
            // Kept apart from the format; CurrentParagraphFormat combines it with \slmult when the
            // paragraph ends.
            state.lineSpacing = Length(token);
            break;
        case Keyword::LineSpacingMultiple:
            state.lineSpacingMultiple = Switch(token);
            break;
        case Keyword::TabPosition:
            // Beyond kMaxTabStops the stop is dropped, but the kind set for it is still used up
            // below.
            if (format.tabStops.size() < kMaxTabStops) {
                format.tabStops.push_back({Length(token, 0), state.nextTabKind});
            } else {
                NoteDamage("a paragraph has too many tab stops");
            }
            // A kind word applies only to the next \tx: \tqr\tx100\tx200 gives a right stop at 100
            // and a left stop at 200.
            state.nextTabKind = TabKind::Left;
            break;
        case Keyword::TabRight:
            state.nextTabKind = TabKind::Right;
            break;
        case Keyword::TabCentre:
            state.nextTabKind = TabKind::Centre;
            break;
        case Keyword::TabDecimal:
            state.nextTabKind = TabKind::Decimal;
            break;
        default:
            // A bar tab draws a line and stops no text; the kind given for it is used up.
            state.nextTabKind = TabKind::Left;
            break;
    }
}

void RtfReader::HandleTableWord(Keyword keyword, const RtfToken& token) {
    GroupState& state = State();
    const bool inText = state.destination == Destination::Text;
    const bool nested = state.InNestedTable();
    switch (keyword) {
        case Keyword::InTable:
            // \intbl puts the paragraph in a table without lowering a higher \itap level.
            state.tableLevel = std::max(state.tableLevel, 1);
            break;
        case Keyword::TableLevel:
            // \itap without a number means level 1; 0 takes the paragraph out of tables.
            state.tableLevel = Parameter(token, 0, kMaxTableLevel, 1);
            break;
        case Keyword::RowDefaults:
            // Inside a nested table, these words describe that table and are skipped, so the row
            // that holds it keeps its definition.
            if (!nested) {
                builder_.ResetRowDefinition();
            }
            break;
        case Keyword::RowLeft:
            if (!nested) {
                builder_.SetRowLeft(Length(token));
            }
            break;
        case Keyword::RowGap:
            if (!nested) {
                builder_.SetCellGap(Length(token, 0));
            }
            break;
        case Keyword::CellBoundary:
            if (!nested) {
                builder_.AddCellBoundary(Length(token));
            }
            break;
        case Keyword::Cell:
            if (inText) {
                builder_.EndCell(CurrentParagraphFormat());
            }
            break;
        case Keyword::Row:
            // In a nested table \row is ignored, so it does not end the row that holds the nested
            // table.
            if (inText && !nested) {
                builder_.EndRow(CurrentParagraphFormat());
            }
            break;
        case Keyword::NestedCell:
            // The nested table is flattened: its cell's end is a paragraph's end in the cell
            // that holds it.
            if (inText) {
                builder_.EndParagraph(CurrentParagraphFormat(), true);
            }
            break;
        // \nestrow comes here and does nothing: the flattened nested table adds no row of its own.
        default:
            break;
    }
}

void RtfReader::HandleCharacterWord(Keyword keyword, const RtfToken& token) {
    GroupState& state = State();
    const int anyNumber = std::numeric_limits<int>::max();
    switch (keyword) {
        case Keyword::Plain:
            state.ResetCharacterFormat();
            break;
        case Keyword::Bold:
            state.bold = Switch(token);
            break;
        case Keyword::Italic:
            state.italic = Switch(token);
            break;
        case Keyword::Underline:
            state.underline = Switch(token);
            break;
        case Keyword::UnderlineNone:
            state.underline = false;
            break;
        case Keyword::Strike:
            state.strikeThrough = Switch(token);
            break;
        case Keyword::Hidden:
            state.hidden = Switch(token);
            break;
        case Keyword::Superscript:
            state.position = VerticalPosition::Superscript;
            break;
        case Keyword::Subscript:
            state.position = VerticalPosition::Subscript;
            break;
        case Keyword::NoSuperscript:
            state.position = VerticalPosition::Baseline;
            break;
        case Keyword::RaiseBy:
        case Keyword::LowerBy: {
            const bool raised = Parameter(token, -kMaxFontSize, kMaxFontSize, 6) != 0;
            const auto shifted = keyword == Keyword::RaiseBy ? VerticalPosition::Superscript
                                                             : VerticalPosition::Subscript;
            state.position = raised ? shifted : VerticalPosition::Baseline;
            break;
        }
        case Keyword::FontSize:
            // Half-points from 1 to kMaxFontSize: \fs0 becomes 1 with damage noted, and a bare \fs
            // gives the default 24.
            state.fontSize = Parameter(token, 1, kMaxFontSize, kDefaultFontSize);
            break;
        case Keyword::Foreground:
            // Any index is kept as it is. An index the table lacks gives the automatic colour when
            // the format is built.
            state.foreground = Parameter(token, -anyNumber - 1, anyNumber, 0);
            break;
        case Keyword::Background:
            state.background = Parameter(token, -anyNumber - 1, anyNumber, 0);
            break;
        case Keyword::UnicodeSkip:
            state.unicodeSkip = Parameter(token, 0, kMaxUnicodeSkip, 1);
            break;
        default:
            break;
    }
}

void RtfReader::HandlePictureWord(Keyword keyword, const RtfToken& token) {
    // Words outside a picture group are ignored. Begin clears what a group's words set, so one
    // picture's words never reach the next.
    if (CurrentDestination() != Destination::Picture) {
        return;
    }
    Picture& picture = picture_.Properties();
    switch (keyword) {
        case Keyword::Png:
            picture_.SetKind(PictureKind::Png);
            break;
        case Keyword::Jpeg:
            picture_.SetKind(PictureKind::Jpeg);
            break;
        case Keyword::Emf:
            picture_.SetKind(PictureKind::Emf);
            break;
        case Keyword::Wmf:
            picture_.SetKind(PictureKind::Wmf);
            // \wmetafile's number is the mapping mode; Finish clears it again if a later kind word
            // makes the picture another kind.
            picture.metafileMappingMode = Parameter(token, 0, kMaxMappingMode, 0);
            break;
        case Keyword::Dib:
            picture_.SetKind(PictureKind::Dib);
            break;
        case Keyword::DeviceBitmap:
            picture_.SetKind(PictureKind::DeviceBitmap);
            break;
        case Keyword::OtherPicture:
            // A kind with no place in the model leaves the picture unknown, so Finish drops it
            // unless a later kind word in the same group sets a kind.
            picture_.SetKind(std::nullopt);
            break;
        case Keyword::PictureWidth:
            picture.width = Length(token, 0);
            break;
        case Keyword::PictureHeight:
            picture.height = Length(token, 0);
            break;
        case Keyword::PictureGoalWidth:
            picture.goalWidth = Length(token, 0);
            break;
        case Keyword::PictureGoalHeight:
            picture.goalHeight = Length(token, 0);
            break;
        case Keyword::PictureScaleX:
        case Keyword::PictureScaleY: {
            // Zero, which some writers give, means the picture's own size, like no word at all.
            int scale = Parameter(token, 0, kMaxPictureScale, 100);
            scale = scale == 0 ? 100 : scale;
            (keyword == Keyword::PictureScaleX ? picture.scaleX : picture.scaleY) = scale;
            break;
        }
        case Keyword::BitmapBitsPerPixel:
            picture.bitsPerPixel = Parameter(token, 0, kMaxBitsPerPixel, 0);
            break;
        case Keyword::BitmapPlanes:
            picture.planes = Parameter(token, 0, kMaxPlanes, 0);
            break;
        default:
            // BitmapBytesPerRow is the only picture word left for this branch.
            picture.bytesPerRow = Length(token, 0);
            break;
    }
}

int RtfReader::DocumentCodePage() const {
    // \ansicpg0 names the writing system's code page, as \ansi does.
    if (ansiCodePage_ && *ansiCodePage_ != 0) {
        return *ansiCodePage_;
    }
    return characterSetCodePage_;
}

// A nonzero \cpg wins over \fcharset. A character set maps to a code page, with the document's as
// the fallback. A font with neither, or no font, uses the document's code page.
int RtfReader::CodePageOf(const Font* font) const {
    if (font == nullptr) {
        return DocumentCodePage();
    }
    if (font->codePage && *font->codePage != 0) {
        return *font->codePage;
    }
    if (font->charSet) {
        return CodePageOfCharSet(*font->charSet, DocumentCodePage());
    }
    return DocumentCodePage();
}

// The group's \f, or else \deff. The result is null when the table has no such font, and such text
// then decodes in the document's code page.
const Font* RtfReader::CurrentFont() const {
    return fonts_.Find(State().font.value_or(defaultFont_));
}

// Hidden is left out, since hidden text never reaches the builder. A font missing from the table
// gives an empty name and the default character set.
CharacterFormat RtfReader::CurrentCharacterFormat() const {
    const GroupState& state = State();
    CharacterFormat format;
    if (const Font* font = CurrentFont()) {
        format.fontName = font->name;
        format.charSet = font->charSet.value_or(kDefaultCharSet);
    }
    format.fontSize = state.fontSize;
    format.bold = state.bold;
    format.italic = state.italic;
    format.underline = state.underline;
    format.strikeThrough = state.strikeThrough;
    format.position = state.position;
    format.foreground = colours_.Find(state.foreground);
    format.background = colours_.Find(state.background);
    return format;
}

ParagraphFormat RtfReader::CurrentParagraphFormat() const {
    const GroupState& state = State();
    ParagraphFormat format = state.paragraph;
    // A negative \sl asks for exactly that height, a positive one for at least that height,
    // or with \slmult1 for a multiple of single spacing in 240ths.
    const int spacing = state.lineSpacing;
    // \sl-360 gives exactly 360 twips and \sl360 at least 360. \sl360\slmult1 gives 360 / 240, one
    // and a half times single spacing. \sl0 keeps single spacing.
    if (spacing < 0) {
        format.lineSpacing = {LineSpacingRule::Exactly, -spacing};
    } else if (spacing > 0) {
        format.lineSpacing = {
            state.lineSpacingMultiple ? LineSpacingRule::Multiple : LineSpacingRule::AtLeast,
            spacing};
    }
    return format;
}

// A missing number gives missing, with no damage. A number outside low..high, or one the token
// could not hold, is noted as damage and clamped: \fs5000 becomes 3276.
int RtfReader::Parameter(const RtfToken& token, int low, int high, int missing) {
    if (!token.hasParameter) {
        return missing;
    }
    if (token.parameterOverflow || token.parameter < low || token.parameter > high) {
        NoteDamage("a number is out of range");
    }
    return std::clamp(token.parameter, low, high);
}

// Only the first damage is kept in damage_; later ones change nothing.
void RtfReader::NoteDamage(const char* damage) {
    if (readCompletely_) {
        readCompletely_ = false;
        damage_ = damage;
    }
}

// Noted once, however much follows the document's end.
void RtfReader::NoteAfterEnd() {
    if (documentEnded_ && !notedAfterEnd_) {
        notedAfterEnd_ = true;
        NoteDamage("the data goes on after the document's end");
    }
}

}  // namespace

std::optional<Document> ReadRtf(std::span<const std::uint8_t> bytes) {
    // The first bytes must be exactly "{\rtf". Anything before the brace, even a space, means no
    // document is returned.
    const bool rtf = bytes.size() >= kRtfSignature.size() &&
                     std::memcmp(bytes.data(), kRtfSignature.data(), kRtfSignature.size()) == 0;
    if (!rtf) {
        return std::nullopt;
    }
    return RtfReader(bytes).Read();
}

}  // namespace RichText
