// Windows' high-contrast mode and the system colours it sets.
#pragma once

#include <cstdint>
#include <optional>

// The system colours, each 0xRRGGBB.
struct SystemColourSet {
  std::uint32_t window = 0;         // COLOR_WINDOW: the paper
  std::uint32_t windowText = 0;     // COLOR_WINDOWTEXT
  std::uint32_t highlight = 0;      // COLOR_HIGHLIGHT: the selection
  std::uint32_t highlightText = 0;  // COLOR_HIGHLIGHTTEXT
  std::uint32_t grayText = 0;       // COLOR_GRAYTEXT
  std::uint32_t hotLight = 0;       // COLOR_HOTLIGHT: links
  std::uint32_t buttonFace = 0;     // COLOR_BTNFACE
  std::uint32_t buttonText = 0;     // COLOR_BTNTEXT
};

// The system colours while high contrast is on (SystemParametersInfo SPI_GETHIGHCONTRAST,
// HCF_HIGHCONTRASTON; GetSysColor); none while it is off, and on systems without the mode.
std::optional<SystemColourSet> highContrastColours();
