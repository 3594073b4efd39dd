/*
 * Tests mesh geometry and the component that holds it. The built-in shapes are checked for size,
 * winding and normals by walking their triangles, and normal calculation is tried on a small
 * hand-made strip. The last test follows ownership: a mesh filter uses a shared mesh until its own
 * is requested, after which edits stay with that object and its copies.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Only the mesh filter test needs a running engine; the pure geometry tests use plain TEST.
class MeshTest : public testing_support::EngineTest {};

TEST(Mesh, PrimitivesHaveTheirSizesAndOutwardFacingClockwiseTriangles) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
    bool closed;  // every face faces away from the centre
  };
  // The cylinder and capsule are 2 units high. The plane and quad are flat, so they have no inside
  // and skip the outward check.
  const Case cases[] = {{PrimitiveType::Cube, {1, 1, 1}, true},     {PrimitiveType::Sphere, {1, 1, 1}, true},
                        {PrimitiveType::Cylinder, {1, 2, 1}, true}, {PrimitiveType::Capsule, {1, 2, 1}, true},
                        {PrimitiveType::Cone, {1, 1, 1}, true},     {PrimitiveType::Plane, {10, 0, 10}, false},
                        {PrimitiveType::Quad, {1, 1, 0}, false}};
  for (const Case& c : cases) {
    std::string what(NameOf(c.type));
    auto mesh = Mesh::Primitive(c.type);
    std::string why;
    ASSERT_TRUE(mesh->IsValid(&why)) << what << ": " << why;
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size()) << what;
    EXPECT_EQ(mesh->name, what);
    // Comparing the whole size vector catches a shape that is right in volume but lies along the
    // wrong axis.
    EXPECT_NEAR((mesh->bounds().size() - c.size).magnitude(), 0, 1e-4f) << what;
    EXPECT_NEAR(mesh->bounds().center.magnitude(), 0, 1e-4f) << what;
    for (size_t t = 0; t < mesh->triangles.size(); t += 3) {
      Vector3 a = mesh->vertices[mesh->triangles[t]], b = mesh->vertices[mesh->triangles[t + 1]],
              cc = mesh->vertices[mesh->triangles[t + 2]];
      // With this order of corners the cross product points to the side from which they run
      // clockwise. For (0,0,0), (0,1,0), (1,0,0) it gives (0,0,-1), the side facing -z.
      Vector3 face = Vector3::Cross(b - a, cc - a);
      Vector3 given = mesh->normals[mesh->triangles[t]];
      // The bound is loose because smooth shapes have normals that lean away from the flat face;
      // it still fails when a triangle is wound backwards.
      EXPECT_GT(Vector3::Dot(face.normalized(), given), 0.3f) << what << " triangle " << t / 3;
      if (c.closed) {
        // The shapes are centred on the origin, so the middle of a triangle doubles as the outward
        // direction. Only the sign counts, hence no normalizing. A flat shape through the origin
        // would give 0 and fail.
        EXPECT_GT(Vector3::Dot(face, (a + b + cc) / 3), 0) << what << " triangle " << t / 3;
      }
    }
    // Recomputed normals agree with the built ones (exactly where edges are hard, as on the cube).
    Mesh copy = *mesh;
    copy.RecalculateNormals();
    for (size_t i = 0; i < copy.normals.size(); ++i) {
      if (copy.normals[i] == Vector3::zero()) continue;  // the seam's last pole vertex belongs to no face
      EXPECT_GT(Vector3::Dot(copy.normals[i], mesh->normals[i]), c.type == PrimitiveType::Cube ? 0.9999f : 0.8f)
          << what << " vertex " << i;
    }
  }
  // Equal pointers mean that callers share one mesh, so an edit to it would show in every user of
  // that shape.
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Sphere), Mesh::Primitive(PrimitiveType::Sphere));  // made once
  // The None type yields an empty mesh and not a null pointer.
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::None)->vertexCount(), 0);
}

TEST(Mesh, RecalculatedNormalsAverageTheFacesAroundASharedVertex) {
  // A strip folded 90 degrees along the edge from vertex 0 to 1: one face looks at -z, one up.
  Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}};
  // The first two triangles form the upright face and the last two the floor. Vertices 0 and 1 lie
  // in both; the others belong to a single face.
  m.triangles = {0, 2, 3, 0, 3, 1, 0, 4, 5, 0, 5, 1};
  m.RecalculateNormals();
  EXPECT_NEAR((m.normals[2] - Vector3{0, 0, -1}).magnitude(), 0, 1e-5f);
  EXPECT_NEAR((m.normals[4] - Vector3{0, 1, 0}).magnitude(), 0, 1e-5f);
  // Vertex 1 is in one triangle of each face, so the sum (0, 0, -1) + (0, 1, 0) normalizes to
  // about (0, 0.71, -0.71).
  EXPECT_NEAR((m.normals[1] - Vector3{0, 1, -1}.normalized()).magnitude(), 0, 1e-5f);
  m.RecalculateBounds();
  EXPECT_EQ(m.bounds().center, Vector3(0.5f, 0.5f, 0.5f));

  // Indices past the end are skipped, not read.
  m.triangles.insert(m.triangles.end(), {0, 1, 99});
  // There are six vertices, so 5 is the highest valid index and 99 makes the mesh invalid.
  EXPECT_FALSE(m.IsValid());
  m.RecalculateNormals();
  EXPECT_NEAR((m.normals[4] - Vector3{0, 1, 0}).magnitude(), 0, 1e-5f);
}

TEST_F(MeshTest, FilterEditsItsOwnCopyAndReadsInlineMeshes) {
  GameObject* root = SceneLoader::BuildObject(Json::parse(R"({"name": "Effects", "children": [
      {"name": "Box", "components": [{"type": "MeshFilter", "primitive": "Cube"}, {"type": "MeshRenderer"}]},
      {"name": "Shard", "components": [{"type": "MeshFilter", "mesh": {
          "vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1, 2]}}]},
      {"name": "Broken", "components": [{"type": "MeshFilter", "mesh": {
          "vertices": [[0, 0, 0]], "triangles": [0, 1, 2]}}]}]})"),
                                              nullptr, "test");
  auto filter = [&](const char* name) {
    return root->transform()->Find(name)->gameObject()->GetComponent<MeshFilter>();
  };

  MeshFilter* box = filter("Box");
  // Until someone asks for its own mesh, the filter points at the shared cube itself.
  EXPECT_EQ(box->sharedMesh(), Mesh::Primitive(PrimitiveType::Cube));
  // The first call makes a private copy and later calls return it. Editing through sharedMesh
  // instead would alter the cube for everyone.
  Mesh* own = box->mesh();
  own->vertices[0] = {5, 5, 5};
  own->RecalculateBounds();
  EXPECT_EQ(box->mesh(), own);
  EXPECT_NE(Mesh::Primitive(PrimitiveType::Cube)->vertices[0], Vector3(5, 5, 5));
  // From here sharedMesh also returns the private copy, so whatever reads it sees the edit.
  EXPECT_EQ(box->sharedMesh()->vertices[0], Vector3(5, 5, 5));

  // Normals left out of the data are computed; clockwise from -z faces -z.
  auto shard = filter("Shard")->sharedMesh();
  ASSERT_EQ(shard->normals.size(), 3u);
  EXPECT_NEAR((shard->normals[0] - Vector3::back()).magnitude(), 0, 1e-5f);

  // Broken has one vertex but uses indices 1 and 2. Loading logs this and leaves an empty mesh, so
  // the object still exists and its mesh pointer can be used.
  EXPECT_TRUE(LogBook::Contains("bad mesh"));
  EXPECT_TRUE(filter("Broken")->sharedMesh()->triangles.empty());

  // A copied object gets the edited mesh, as its own.
  GameObject* copy = Instantiate(root->transform()->Find("Box")->gameObject());
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh()->vertices[0], Vector3(5, 5, 5));
  // The clone starts from the edited vertices but holds a separate mesh, so later edits to either
  // do not meet.
  EXPECT_NE(copy->GetComponent<MeshFilter>()->mesh(), own);
}

}  // namespace
