#pragma once
// Unknown nodes: what a scene file holds of node types that no loaded plug-in registers.

#include "host.h"

#include <string>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

bool isUnknown(const Node& node);
// A node of type "unknown" ("unknownDag" when it is made under a DAG parent) standing for a
// node of `realType`, a type of `plugin` (empty when the scene does not say).
std::shared_ptr<Node> createUnknownNode(const std::string& realType, const std::string& plugin,
                                        const std::string& name, bool dag);
// An unknown node that gets a DAG child becomes an "unknownTransform"; false for other nodes.
bool becomeUnknownTransform(Node& node);
// Whether the node keeps what scene files set and connect on attributes it does not have.
bool holdsOpenAttributes(const Node& node);
// The plug of such a node named by `path` (its last part: "attr" or "attr[3]"), making the
// attribute if the node has none of that name: shaped as `like` when given (the other end of a
// connection), else as the values of a setAttr (with its -type, if any) hold them; an array when
// indexed or `asArray`. An unknown node's type gets it, another node a dynamic attribute. Null
// when no attribute can be made for it.
MPlug openPlug(const std::shared_ptr<Node>& node, const std::string& path, const Attr* like,
               const std::string& type, const std::vector<std::string>& values, bool quoted,
               bool asArray = false);

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
