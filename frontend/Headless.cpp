// Placeholder so the front-end library exists while the front-ends are written.
namespace drowsel {}
