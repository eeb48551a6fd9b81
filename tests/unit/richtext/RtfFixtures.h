#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/RichTextDocument.h"

namespace RtfFixtures {

std::vector<std::uint8_t> Bytes(std::string_view text);

// Reads RTF given as text, failing the test when the reader rejects it.
RichText::Document Read(std::string_view rtf);

// The visible text of the document: each paragraph, its list prefix first, followed by "\n"; a
// tab as "\t", a line break as "\v", a picture as U+FFFC. Paragraphs of table cells come in the
// order of the cells.
std::u16string VisibleText(const RichText::Document& document);

// The paragraphs outside tables, in order.
std::vector<const RichText::Paragraph*> Paragraphs(const RichText::Document& document);

// The text runs of a paragraph's text part, in order.
std::vector<const RichText::TextRun*> Runs(const RichText::Paragraph& paragraph);

// Every picture of the document, tables included, in order.
std::vector<const RichText::Picture*> Pictures(const RichText::Document& document);

// The only table of the document, failing the test when there is not exactly one.
const RichText::Table& OnlyTable(const RichText::Document& document);

}  // namespace RtfFixtures
