/*
 * Copies RGBA pictures into one texture, filling a row from left to right and starting the next
 * row past the tallest picture when the current one is full. Each name keeps its sprite and
 * origin, so adding a known name overwrites the pixels in place and holders of that sprite see the
 * new picture.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Texture.h"

namespace dd {

SpriteAtlas::SpriteAtlas(std::string name, int width, int height)
    : texture_(std::make_shared<Texture>()) {
  texture_->name = std::move(name);
  texture_->width = std::max(1, width);
  texture_->height = std::max(1, height);
  texture_->rgba.assign(static_cast<size_t>(texture_->width) * texture_->height * 4, 0);
  texture_->repeat = false;
  texture_->mipmaps = false;
}

std::shared_ptr<Sprite> SpriteAtlas::add(const std::string& name, int width, int height,
                                         const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    return nullptr;
  glm::ivec2 origin;
  auto existing = sprites_.find(name);
  if (existing != sprites_.end()) {
    // The slot is fixed once packed, so a different size is refused.
    if (existing->second->sizePixels != glm::ivec2(width, height)) return nullptr;
    origin = origins_[name];
  } else {
    // With the row at 1000 in a 1024-wide atlas, a 30-wide picture would need 1031 and moves to a
    // new row.
    if (rowX_ + width + kPadding > texture_->width) {
      rowX_ = 0;
      rowY_ += rowHeight_ + kPadding;
      rowHeight_ = 0;
    }
    if (width + kPadding > texture_->width || rowY_ + height + kPadding > texture_->height)
      return nullptr;
    origin = {rowX_ + kPadding, rowY_ + kPadding};
    rowX_ += width + kPadding;
    rowHeight_ = std::max(rowHeight_, height);
  }
  // Copied row by row, because consecutive picture rows lie a full atlas width apart in the
  // texture.
  for (int y = 0; y < height; ++y)
    std::memcpy(&texture_->rgba[(static_cast<size_t>(origin.y + y) * texture_->width + origin.x) * 4],
                &rgba[static_cast<size_t>(y) * width * 4], static_cast<size_t>(width) * 4);
  ++texture_->revision;

  auto sprite = existing != sprites_.end() ? existing->second : std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = texture_;
  sprite->sizePixels = {width, height};
  glm::vec2 size(texture_->width, texture_->height);
  sprite->uvRect = {origin.x / size.x, origin.y / size.y, (origin.x + width) / size.x,
                    (origin.y + height) / size.y};
  sprites_[name] = sprite;
  origins_[name] = origin;
  return sprite;
}

std::shared_ptr<Sprite> SpriteAtlas::find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace dd
