#pragma once
// Builds a model out of simple solids (boxes, cylinders and cones, ellipsoids, prisms, lathe
// shapes). Every solid goes into the part of its texture and colour, so a model draws in as few
// calls as it has looks. Texture coordinates are in metres, so a texture tiles by world size.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace models {

using glm::vec2;
using glm::vec3;
using glm::vec4;

/// Where a solid sits in the model: a position and Euler angles in degrees (about Z, then X,
/// then Y, as the engine reads rotations).
struct Place {
    vec3 at{0.0f};
    vec3 turn{0.0f};
};

struct Look {
    std::string texture;  // "" for none
    vec4 color{1.0f};
};

struct Part {
    Look look;
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<uint32_t> triangles;
};

class ModelBuilder {
  public:
    /// The look of the solids that follow. With a texture, `color` is what the surface should
    /// look like on the whole; the part keeps it as a tint of the texture's own colour (the
    /// renderer multiplies the two), so red planks come out red, not dark brown.
    void look(const std::string& texture, vec4 color);
    void look(vec4 color) { look("", color); }

    /// A box of the size, centred on its place.
    void box(vec3 size, Place p = {});
    /// A cylinder along Y, centred on its place; a radius of 0 at one end makes a cone.
    void cylinder(float rBottom, float rTop, float height, int segments, Place p = {},
                  bool caps = true);
    /// An ellipsoid of the radii; `lumps` > 0 pushes its surface in and out by up to that
    /// fraction, the same bumps every run for the same seed.
    void sphere(vec3 radii, int segments, int rings, Place p = {}, float lumps = 0.0f,
                uint32_t seed = 1);
    /// A prism: a triangle `width` wide at y = 0 with its apex `height` above (apex at x = 0
    /// for a gable, or at `apexX`), `depth` deep along Z, centred on Z.
    void prism(float width, float height, float depth, Place p = {}, float apexX = 0.0f);
    /// A solid of revolution about Y: points (radius, height) from bottom to top; an end with
    /// radius 0 closes by itself, others get a flat cap when `caps` is set.
    void lathe(const std::vector<vec2>& profile, int segments, Place p = {}, bool caps = true);

    /// A ring about Y: `radius` from the axis to the tube's centre, a tube of `tube`; `arc`
    /// degrees of it (360 for a whole ring), starting at +Z and turning towards +X.
    void torus(float radius, float tube, int segments, int sides, Place p = {},
               float arc = 360.0f);

    const std::vector<Part>& parts() const { return parts_; }
    size_t triangleCount() const;

  private:
    Part& current();
    uint32_t vertex(Part& part, vec3 pos, vec3 n, vec2 uv, const Place& p);
    void quad(vec3 a, vec3 b, vec3 c, vec3 d, vec2 ua, vec2 ub, vec2 uc, vec2 ud, const Place& p);

    Look look_;
    std::vector<Part> parts_;
};

}  // namespace models
