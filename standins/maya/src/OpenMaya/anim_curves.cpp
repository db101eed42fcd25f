// Animation curves driven by time (animCurveTL, animCurveTA, animCurveTU, animCurveTT), with
// their keys and tangents as scene files set them. A curve whose input is not connected
// evaluates at the time of the current context.
#include "anim_curve_eval.h"
#include "time_state.h"

#include <maya/MFnCompoundAttribute.h>
#include <maya/MFnNumericAttribute.h>

#include <algorithm>

// Provides four node types whose output is the value of an animation curve, all made from one
// template. A read of output reaches compute, which picks the frame, gathers the node's stored
// slots into an anim::Curve with curveOf and passes both to anim::evaluate. A curve with nothing
// connected to its input also enters a shared list as it computes. timeChanged empties that list
// and marks the outputs of the curves in it dirty, so it must run whenever the current time moves.
// A curve driven by a connection stays off the list.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

namespace {

namespace anim = standin_maya_anim;

// Attributes shared by the four types: each registers the same attribute objects' layout, made
// anew per type.
struct CurveAttributes {
    // keyTime and keyValue are children of the array compound keyTimeValue, so one index names one
    // key. The tangent arrays below are separate attributes, tied to a key only by using the same
    // index.
    MObject keyTimeValue, keyTime, keyValue;
    MObject inType, outType, inX, inY, outX, outY;
    MObject tanLocked, weightLocked, breakdown;
    // tangentType is the fallback for a key that has no in or out type stored at its index.
    MObject tangentType, weightedTangents, preInfinity, postInfinity;
    MObject input, output;
};

// The curves computed at the time of evaluation since the time last changed: the ones a change
// of time makes out of date. Kept so that a change costs what was evaluated since the last one,
// not a walk over the scene.
std::vector<std::weak_ptr<Node>>& evaluatedAtTime() {
    // Allocated once and not freed, so no destructor runs at exit. The entries are weak, so being
    // listed does not keep a deleted node alive.
    static auto* curves = new std::vector<std::weak_ptr<Node>>;
    return *curves;
}

// Whether a curve is in evaluatedAtTime(), reached without knowing the curve's type.
struct Listed {
    // Set by the compute that lists the curve and cleared by timeChanged, so a curve computed many
    // times at one frame has one entry.
    bool m_listed = false;
};

// The body does not use Tag. Each value of it makes a separate class with its own static attribute
// set, so initializing one node type does not overwrite the attribute objects of another.
template <int Tag>
struct AnimCurve : MPxNode, Listed {
    static CurveAttributes a;
    static void* creator() { return new AnimCurve; }

    static MStatus initialize() {
        MFnNumericAttribute n;
        MFnCompoundAttribute c;
        a.keyTime = n.create("keyTime", "kt", MFnNumericData::kDouble, 0.0);
        a.keyValue = n.create("keyValue", "kv", MFnNumericData::kDouble, 0.0);
        a.keyTimeValue = c.create("keyTimeValue", "ktv");
        // Both children go in before addAttribute, because addChild refuses a compound that
        // already has an owner.
        OCELON_CHECK(c.addChild(a.keyTime));
        OCELON_CHECK(c.addChild(a.keyValue));
        OCELON_CHECK(c.setArray(true));
        OCELON_CHECK(addAttribute(a.keyTimeValue));
        // create leaves n attached to the attribute it just made, so setArray applies to that one.
        const auto array = [&](MObject& out, const char* name, const char* brief,
                               MFnNumericData::Type type, double value) {
            out = n.create(name, brief, type, value);
            n.setArray(true);
            return addAttribute(out);
        };
        // The default 0 is not a TangentType value. curveOf looks for a stored slot and uses
        // tangentType when there is none, so this default does not stand in for a type.
        OCELON_CHECK(array(a.inType, "keyTanInType", "kit", MFnNumericData::kShort, 0));
        OCELON_CHECK(array(a.outType, "keyTanOutType", "kot", MFnNumericData::kShort, 0));
        // The tangent defaults, x 1 and y 0, agree with the fallbacks in curveOf and with
        // TangentVector, which makes a missing component flat.
        OCELON_CHECK(array(a.inX, "keyTanInX", "kix", MFnNumericData::kFloat, 1));
        OCELON_CHECK(array(a.inY, "keyTanInY", "kiy", MFnNumericData::kFloat, 0));
        OCELON_CHECK(array(a.outX, "keyTanOutX", "kox", MFnNumericData::kFloat, 1));
        OCELON_CHECK(array(a.outY, "keyTanOutY", "koy", MFnNumericData::kFloat, 0));
        OCELON_CHECK(array(a.tanLocked, "keyTanLocked", "ktl", MFnNumericData::kBoolean, 1));
        OCELON_CHECK(array(a.weightLocked, "keyWeightLocked", "kwl", MFnNumericData::kBoolean, 1));
        OCELON_CHECK(array(a.breakdown, "keyBreakdown", "kb", MFnNumericData::kBoolean, 0));
        a.tangentType = n.create("tangentType", "tan", MFnNumericData::kShort, anim::kAuto);
        OCELON_CHECK(addAttribute(a.tangentType));
        a.weightedTangents = n.create("weightedTangents", "wgt", MFnNumericData::kBoolean, 1);
        OCELON_CHECK(addAttribute(a.weightedTangents));
        a.preInfinity = n.create("preInfinity", "pre", MFnNumericData::kShort, 0);
        OCELON_CHECK(addAttribute(a.preInfinity));
        a.postInfinity = n.create("postInfinity", "pst", MFnNumericData::kShort, 0);
        OCELON_CHECK(addAttribute(a.postInfinity));
        a.input = n.create("input", "i", MFnNumericData::kDouble, 0.0);
        OCELON_CHECK(addAttribute(a.input));
        a.output = n.create("output", "o", MFnNumericData::kDouble, 0.0);
        n.setWritable(false);
        n.setStorable(false);
        OCELON_CHECK(addAttribute(a.output));
        // Lists what compute and curveOf read. The two locks and the breakdown flag are absent
        // because they do not enter the result. An attribute that curveOf starts to read must be
        // added here, or editing it will not make output out of date.
        for (const MObject* from :
             {&a.keyTimeValue, &a.keyTime, &a.keyValue, &a.inType, &a.outType, &a.inX, &a.inY,
              &a.outX, &a.outY, &a.tangentType, &a.weightedTangents, &a.preInfinity,
              &a.postInfinity, &a.input}) {
            OCELON_CHECK(attributeAffects(*from, a.output));
        }
        return MStatus::kSuccess;
    }

    MStatus compute(const MPlug& plug, MDataBlock& data) override {
        QuietFaults quiet;
        if (!(plug == a.output)) {
            return MStatus::kUnknownParameter;
        }
        Node& node = *Access::hostNode(*this);
        const PlugKey input{attrPtr(a.input), -1};
        // A connected input supplies the frame number itself; without one the frame comes from the
        // evaluation context.
        const bool timeDriven = incoming(node, input) == nullptr;
        const double frame = timeDriven ? evaluationFrame() : readNumber(node, input);
        if (timeDriven && !m_listed) {
            m_listed = true;
            evaluatedAtTime().push_back(node.weak_from_this());
        }
        // The curve is rebuilt from the slots on each compute, so there is no second copy of the
        // keys to keep in step with edits.
        double value = anim::evaluate(curveOf(node), frame);
        // The four types share this code, so the node's kind decides at run time. With degrees as
        // the scene unit, a curve value of 180 leaves as about 3.14159.
        if (node.kind() == MFn::kAnimCurveTimeToAngular) {
            value *= radiansPerAngleUnit();  // keys in the scene's angle unit, out in radians
        }
        MDataHandle out = data.outputValue(a.output);
        out.set(value);
        out.setClean();
        return MStatus::kSuccess;
    }

    // The keys as the node holds them: each element of keyTimeValue with the tangents stored
    // at its index, in time order.
    static anim::Curve curveOf(Node& node) {
        // Gives null when nothing is stored at the index, which lets each caller below choose its
        // own fallback.
        const auto number = [&](const MObject& attr, int index) -> const Slot* {
            return node.findSlot({attrPtr(attr), index});
        };
        anim::Curve curve;
        curve.weighted = readNumber(node, {attrPtr(a.weightedTangents), -1}) != 0.0;
        curve.preInfinity = static_cast<int>(readNumber(node, {attrPtr(a.preInfinity), -1}));
        curve.postInfinity = static_cast<int>(readNumber(node, {attrPtr(a.postInfinity), -1}));
        // Key times are in frames and tangent x is in seconds, so evaluate needs the rate to
        // relate them: at 24 frames per second an x of 0.5 spans 12 frames.
        curve.framesPerSecond = framesPerSecond(MTime::uiUnit());
        const int defaultType = static_cast<int>(readNumber(node, {attrPtr(a.tangentType), -1}));
        std::vector<int> indices;
        const Attr* time = attrPtr(a.keyTime);
        // A stored keyTime is what makes a key; a value or tangent at an index without one is
        // ignored. Index -1 stands for the attribute itself, not an element.
        for (const auto& entry : node.slots) {
            if (entry.first.attr == time && entry.first.index >= 0) {
                indices.push_back(entry.first.index);
            }
        }
        std::sort(indices.begin(), indices.end());
        for (int i : indices) {
            anim::Key k;
            // The index was taken from a keyTime slot, so this lookup finds one and needs no null
            // check.
            k.time = number(a.keyTime, i)->number;
            const Slot* v = number(a.keyValue, i);
            k.value = v ? v->number : 0.0;
            const Slot* it = number(a.inType, i);
            const Slot* ot = number(a.outType, i);
            k.inType = it ? static_cast<int>(it->number) : defaultType;
            k.outType = ot ? static_cast<int>(ot->number) : defaultType;
            const Slot* ix = number(a.inX, i);
            const Slot* iy = number(a.inY, i);
            const Slot* ox = number(a.outX, i);
            const Slot* oy = number(a.outY, i);
            // One stored component is enough to make a tangent: x 0.5 alone gives (0.5, 0). With
            // neither, the optional stays empty, so evaluate can tell that no tangent was stored.
            if (ix || iy) {
                k.in = anim::TangentVector{ix ? ix->number : 1.0, iy ? iy->number : 0.0};
            }
            if (ox || oy) {
                k.out = anim::TangentVector{ox ? ox->number : 1.0, oy ? oy->number : 0.0};
            }
            curve.keys.push_back(k);
        }
        // Index order need not be time order: frame 10 at index 0 and frame 5 at index 1 become 5,
        // 10. Being stable, the sort keeps keys at equal times in index order.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const anim::Key& x, const anim::Key& y) { return x.time < y.time; });
        return curve;
    }
};

template <int Tag>
CurveAttributes AnimCurve<Tag>::a;

}  // namespace

// Each type needs its own Tag, or two would share one attribute set. The MFn kind matters to
// compute, which scales only the kAnimCurveTimeToAngular type.
void registerAnimCurveTypes() {
    addBuiltinType("animCurveTL", 0x5043544c, AnimCurve<0>::creator, AnimCurve<0>::initialize,
                   MFn::kAnimCurveTimeToDistance, "animation");
    addBuiltinType("animCurveTA", 0x50435441, AnimCurve<1>::creator, AnimCurve<1>::initialize,
                   MFn::kAnimCurveTimeToAngular, "animation");
    addBuiltinType("animCurveTU", 0x50435455, AnimCurve<2>::creator, AnimCurve<2>::initialize,
                   MFn::kAnimCurveTimeToUnitless, "animation");
    addBuiltinType("animCurveTT", 0x50435454, AnimCurve<3>::creator, AnimCurve<3>::initialize,
                   MFn::kAnimCurveTimeToTime, "animation");
}

void timeChanged() {
    std::vector<std::weak_ptr<Node>> curves;
    // Taking the entries out first leaves the shared list empty, so a curve evaluated while dirt
    // spreads can list itself again without disturbing this loop.
    curves.swap(evaluatedAtTime());
    for (const auto& weak : curves) {
        const std::shared_ptr<Node> node = weak.lock();
        if (!node || !node->alive || node->user == nullptr) {
            continue;
        }
        // Listed is outside the template, so one cast serves all four types. The flag is cleared
        // before the dirtying so that the next compute can list the curve again.
        dynamic_cast<Listed&>(*node->user).m_listed = false;
        // The attribute is found by name because the Tag, and with it the right static set, is not
        // known here.
        const PlugKey output{node->type->findAttr("output"), -1};
        markDirty(*node, output);
        propagateDirty(*node, output);
    }
}

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
