#pragma once
// Small value types for positions, sizes and colours in design-canvas units.
// The canvas is 1920 x 1080 with its origin at the centre and y pointing up.
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vector3 a, Vector3 b) = default;
  static Vector3 one() { return {1, 1, 1}; }
  static float Distance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  }
  // Moves `from` towards `to` by at most `maxStep`, never overshooting.
  static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    const float dist = Distance(from, to);
    if (dist <= maxStep || dist == 0.0f) return to;
    return from + (to - from) * (maxStep / dist);
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  static Color white() { return {1, 1, 1, 1}; }
  static Color clear() { return {1, 1, 1, 0}; }
};

}  // namespace engine
