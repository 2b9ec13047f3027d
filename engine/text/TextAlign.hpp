// How a label places its lines inside its box.
#pragma once

namespace qm {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

}  // namespace qm
