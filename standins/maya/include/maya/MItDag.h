#pragma once
// Walks the DAG from the world, depth first, in the order the nodes were parented.

#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>

#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MItDag {
public:
    enum TraversalType { kInvalidType, kDepthFirst, kBreadthFirst };

    MItDag(TraversalType type = kDepthFirst, MFn::Type filterType = MFn::kInvalid,
           MStatus* ReturnStatus = NULL);
    ~MItDag();
    MItDag(const MItDag&) = delete;
    MItDag& operator=(const MItDag&) = delete;

    MStatus reset();
    MStatus next();
    bool isDone(MStatus* ReturnStatus = NULL) const;
    MObject currentItem(MStatus* ReturnStatus = NULL) const;
    MStatus getPath(MDagPath& path) const;
    MString fullPathName(MStatus* ReturnStatus = NULL) const;
    unsigned int depth(MStatus* ReturnStatus = NULL) const;
    // Skips the children of the current node.
    MStatus prune();

private:
    void fill();
    struct Item {
        MObject node;
        unsigned int depth;
    };
    TraversalType m_type;
    MFn::Type m_filter;
    std::vector<Item> m_items;  // the walk, computed on reset
    size_t m_at = 0;
};

OPENMAYA_NAMESPACE_CLOSE
