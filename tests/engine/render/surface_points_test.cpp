// Surface points spread over meshes by their area in the world, come from the vertices of a mesh
// with no triangle area, and stop coming from a mesh whose filter is gone.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/surface_points.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Json;
using engine::MeshFilter;
using engine::Vector3;

class SurfacePointsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build("SurfaceScene", R"({ "objects": [] })");
  }
  MeshFilter* Cube(Vector3 at, float size) {
    return engine::SceneLoader::BuildObject(
               {{"name", "Cube"},
                {"transform", {{"position", {at.x, at.y, at.z}}, {"scale", {size, size, size}}}},
                {"components", {{{"type", "MeshFilter"}, {"primitive", "Cube"}}}}},
               nullptr, "surface test")
        ->GetComponent<MeshFilter>();
  }
  // Evenly spread numbers, so the counts below are the areas' shares.
  static float Grid(int i, int n) { return (float(i) + 0.5f) / float(n); }
};

TEST_F(SurfacePointsTest, PointsSpreadByWorldAreaWithOutwardNormals) {
  MeshFilter* small = Cube({0, 0, 0}, 1);
  MeshFilter* big = Cube({10, 0, 0}, 3);  // nine times the area
  engine::SurfacePoints surfaces;
  surfaces.SetMeshes({small, big});
  int onBig = 0;
  const int n = 1000;
  for (int i = 0; i < n; ++i) {
    auto p = surfaces.Pick(Grid(i, n), Grid((i * 7) % n, n), Grid((i * 13) % n, n));
    ASSERT_TRUE(p);
    const Vector3 center = p->position.x > 5 ? Vector3{10, 0, 0} : Vector3::zero();
    onBig += p->position.x > 5;
    // The normal points out of the cube, through the face the point lies on.
    EXPECT_GT(Vector3::Dot(p->normal, p->position - center), 0.0f);
    EXPECT_NEAR(p->normal.magnitude(), 1.0f, 1e-4f);
  }
  EXPECT_NEAR(onBig, n * 9 / 10, n / 50);

  engine::Destroy(big->gameObject());
  Frames(1);
  for (int i = 0; i < 20; ++i)
    EXPECT_LT(surfaces.Pick(Grid(i, 20), 0.3f, 0.3f)->position.x, 1.0f) << "the big one is gone";
  engine::Destroy(small->gameObject());
  Frames(1);
  EXPECT_FALSE(surfaces.HasSurface());
  EXPECT_FALSE(surfaces.Pick(0.5f, 0.5f, 0.5f));
}

TEST_F(SurfacePointsTest, AMeshWithoutTrianglesGivesItsVerticesAndAnEmptyOneNothing) {
  MeshFilter* cloud = Cube({0, 0, 0}, 1);
  engine::Mesh points;
  points.vertices = {{1, 0, 0}, {0, 2, 0}};
  cloud->SetMesh(points);
  cloud->transform()->SetPosition({5, 0, 0});
  engine::SurfacePoints surfaces;
  surfaces.SetMeshes({cloud});
  auto first = surfaces.Pick(0.1f, 0.5f, 0.5f), second = surfaces.Pick(0.9f, 0.5f, 0.5f);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->position, (Vector3{6, 0, 0}));
  EXPECT_EQ(second->position, (Vector3{5, 2, 0}));
  EXPECT_EQ(second->normal, Vector3::up());

  cloud->SetMesh(engine::Mesh{});
  surfaces.SetMeshes({cloud, nullptr});
  EXPECT_FALSE(surfaces.HasSurface());
}

}  // namespace
