#pragma once
// The two typefaces of the game: DejaVu Sans for text and Noto Color Emoji for food, characters and
// icons (Debian packages fonts-dejavu-core and fonts-noto-color-emoji). Fonts open on first use, one
// per pixel size; the emoji font is a bitmap font that only exists at 109 px, so emoji are rendered at
// that size and scaled by the caller.
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace frontend {

inline constexpr const char* kTextFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
inline constexpr int kEmojiFontSize = 109;

class FontBook {
 public:
  FontBook();  // starts SDL_ttf (reference counted)
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;
  ~FontBook();

  // DejaVu Sans at a pixel size (clamped to 4..400); nullptr when the font file is missing.
  TTF_Font* Text(int pixelSize, bool bold);
  TTF_Font* Emoji();

  // Renders UTF-8 emoji text at 109 px, white-tinted colour glyphs; nullptr when nothing renders.
  SDL_Surface* RenderEmoji(const std::string& utf8);
  // Renders text in white (callers tint it); wraps at `wrapWidth` pixels when it is positive.
  SDL_Surface* RenderText(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, int align);

 private:
  TTF_Font* Open(const char* path, int size);
  std::map<std::pair<int, bool>, TTF_Font*> text_;
  TTF_Font* emoji_ = nullptr;
  bool emojiTried_ = false;
  bool ready_ = false;
};

}  // namespace frontend
