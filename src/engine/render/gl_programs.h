#pragma once
// The renderer's shader programs, linked on the window's GL context when the renderer starts (the
// lit program's variants when a view first asks for one), and the uniform setters its passes use.
#include "engine/runtime/math.h"
#include "engine/window/gl_functions.h"

#include <array>

namespace engine {

class GlPrograms {
  public:
    // Throws std::runtime_error with the driver's log when a program does not compile or link.
    GlPrograms();
    ~GlPrograms();
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;

    // The programs that draw meshes read the model transform, its normal matrix and the tint per
    // instance (locations 3-6, 7-9 and 10; gl_resources.h).
    // The lit program by its lookups of the shadow map: none, one or four.
    GLuint Lit(int taps);
    // The lit program's vertex stage with nothing to shade: the depth pass before the lit one.
    GLuint viewDepth = 0;
    // Casters' depths seen from the light.
    GLuint depth = 0;
    GLuint sky = 0;
    // The 2D list: textured, and colour alone.
    GLuint flat = 0, flatColour = 0;
    // The view buffer onto the window.
    GLuint stretch = 0;
    // The nearest depth outside a camera's disc.
    GLuint discMask = 0;
    // Depths of one map into another over texel rectangles.
    GLuint copyDepth = 0;

  private:
    std::array<GLuint, 3> lit_{};
};

namespace gl {
GLint U(GLuint program, const char* name);
void SetMat4(GLuint program, const char* name, const Matrix4& m);
void SetVec3(GLuint program, const char* name, Vector3 v);
}  // namespace gl

}  // namespace engine
