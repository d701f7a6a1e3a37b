#pragma once
// Pieces several recipes are made of: roofs, windows, doors, limbs.
#include "tools/make_models/model_builder.h"

namespace models {

/// A gable roof over a footprint `width` (along the ridge, X) by `depth` (Z) centred on the
/// origin: two slabs from the eaves at `eaveY` up to the ridge at `ridgeY`, `overhang` beyond the
/// walls all round, in the current look.
void gableRoof(ModelBuilder& b, float width, float depth, float eaveY, float ridgeY,
               float overhang, float thickness);
/// The triangles of wall under a gable roof at both ends (x = ±width / 2), `wall` thick.
void gableEnds(ModelBuilder& b, float width, float depth, float eaveY, float ridgeY, float wall);
/// A window in a wall facing `normal` (+Z or -Z, +X or -X) at its centre `at`: glass, a frame
/// and a cross on both faces of a wall `wall` thick, shutters outside when `shutters` is set.
void window(ModelBuilder& b, vec3 at, vec3 normal, float width, float height, float wall,
            vec4 frame, vec4 shutter, bool shutters);
/// A plank door, closed, in a wall facing `normal`, its bottom centre at `at`.
void door(ModelBuilder& b, vec3 at, vec3 normal, float width, float height, float wall,
          vec4 leaf, vec4 frame);
/// The frame of an open doorway (posts and a lintel board on both faces, a threshold) in a wall
/// facing `normal`, its bottom centre at `at`; the leaf is a scene object of its own that swings.
void doorway(ModelBuilder& b, vec3 at, vec3 normal, float width, float height, float wall, vec4 frame);

}  // namespace models
