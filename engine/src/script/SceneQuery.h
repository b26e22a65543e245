#pragma once
#include <string>

namespace vm {

class Node;
class Text;

/// The node's path from the scene root ("/Canvas/Panel/Ok"), the form `path:` targets take.
std::string scenePath(const Node* node);
/// True for the canvas and everything under it (their world positions are screen pixels).
bool isInterfaceNode(const Node* node);
/// The first Text on the node or, when it has none, the first one below it (depth first).
const Text* firstText(const Node* node);

}  // namespace vm
