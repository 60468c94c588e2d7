/*
 * Opens fonts on demand, keeps them until the book is destroyed and renders strings into surfaces.
 * The render calls fetch their font through Text or Emoji, which share Open. The fonts stay the
 * book's, but each returned surface is the caller's to free.
 */
#include "frontend/fonts.h"

#include <algorithm>
#include <set>

#include "engine/log.h"

namespace frontend {

FontBook::FontBook() {
  ready_ = TTF_Init() == 0;
  if (!ready_) engine::Debug::LogError(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
}

FontBook::~FontBook() {
  // Fonts must be closed before TTF_Quit; entries that failed to open are null.
  for (auto& [key, font] : text_)
    if (font) TTF_CloseFont(font);
  if (emoji_) TTF_CloseFont(emoji_);
  if (ready_) TTF_Quit();
}

TTF_Font* FontBook::Open(const char* path, int size) {
  if (!ready_) return nullptr;
  TTF_Font* font = TTF_OpenFont(path, size);
  if (!font) {
    // Said once per file: a missing font package would otherwise flood the log every frame.
    static std::set<std::string> reported;
    if (reported.insert(path).second)
      engine::Debug::LogError(std::string("Cannot open the font ") + path + ": " + TTF_GetError() +
                              " (install fonts-dejavu-core and fonts-noto-color-emoji)");
  }
  return font;
}

TTF_Font* FontBook::Text(int pixelSize, bool bold) {
  // Clamped before the key is made, so sizes 1 and 4 share one font.
  pixelSize = std::clamp(pixelSize, 4, 400);
  const auto key = std::make_pair(pixelSize, bold);
  auto it = text_.find(key);
  if (it != text_.end()) return it->second;
  TTF_Font* font = Open(bold ? kBoldFontPath : kTextFontPath, pixelSize);
  // A failure is stored too, so the file is not tried again for this size and weight.
  text_[key] = font;
  return font;
}

TTF_Font* FontBook::Emoji() {
  // The flag tells a failed opening from one not tried yet.
  if (!emojiTried_) {
    emojiTried_ = true;
    emoji_ = Open(kEmojiFontPath, kEmojiFontSize);
  }
  return emoji_;
}

SDL_Surface* FontBook::RenderEmoji(const std::string& utf8) {
  TTF_Font* font = Emoji();
  if (!font || utf8.empty()) return nullptr;
  return TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
}

SDL_Surface* FontBook::RenderText(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, int align) {
  TTF_Font* font = Text(pixelSize, bold);
  if (!font || utf8.empty()) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  if (wrapWidth > 0) {
    // Alignment stays on the shared font, so it is set before every wrapped rendering.
    TTF_SetFontWrappedAlign(font, align);
    return TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, static_cast<Uint32>(wrapWidth));
  }
  return TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
}

}  // namespace frontend
