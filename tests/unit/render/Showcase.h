#pragma once

namespace vm {
class Node;
}

namespace vmtest {

/// Builds a small scene under the canvas that uses every kind of drawing: flat colours, an
/// SVG, a PNG, an emoji, Chinese text (wrapped, aligned, bold), a rotated image, fills, a
/// masked list and a faded group. Needs resource-dir pointing at tests/fixtures.
void buildShowcase(vm::Node* canvas);

}  // namespace vmtest
