#pragma once

namespace Assets {

// Faces are asked for by name only. The first three exist for the program
// alone, while the disc's font files are registered; which file holds which
// face is the disc's business. The last two were the old system's own and
// are normally drawn in a substitute here.
inline constexpr char kRubricaFace[] = "a_RubricaCn";
inline constexpr char kPragmaticaFace[] = "PragmaticaCTT";
inline constexpr char kPragmaticaCondFace[] = "PragmaticaCondCTT";
inline constexpr char kWingdingsFace[] = "Wingdings";
inline constexpr char kMsSansSerifFace[] = "MS Sans Serif";

}  // namespace Assets
