#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace dd {

class Texture;
struct Sprite;

// Paints small pictures in code: filled shapes with a soft one-pixel edge, laid over each
// other in order. Pixels, origin bottom-left, like a texture's rows.
class IconPainter {
 public:
  IconPainter(int width, int height);

  void circle(glm::vec2 centre, float radius, glm::vec4 rgba);
  void ring(glm::vec2 centre, float radius, float thickness, glm::vec4 rgba);
  void roundRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 rgba);
  void line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 rgba);
  void polygon(const std::vector<glm::vec2>& points, glm::vec4 rgba);  // convex or not

  std::shared_ptr<Texture> texture(const std::string& name) const;
  std::shared_ptr<Sprite> sprite(const std::string& name) const;

 private:
  // Covers each pixel of the box by the coverage the shape's signed distance gives.
  template <class Distance>
  void paint(glm::vec2 lo, glm::vec2 hi, glm::vec4 rgba, Distance distance);
  void blend(int x, int y, glm::vec4 rgba, float coverage);
  int width_, height_;
  std::vector<glm::vec4> pixels_;
};

}  // namespace dd
