// Attribute function sets: creation, properties, defaults and limits.
#include "host.h"

#include <maya/MFnAttribute.h>
#include <maya/MFnCompoundAttribute.h>
#include <maya/MFnMatrixAttribute.h>
#include <maya/MFnMessageAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnStringData.h>
#include <maya/MFnTypedAttribute.h>

#include <cmath>
#include <utility>

// Implements the function sets that create attributes and read or change their properties. Each
// works on an Attr record reached from its m_object with attrOf, so a change is seen through every
// handle to that attribute. The create functions build the record with newAttr, join children to
// it with adopt and end in finishCreate, which attaches the function set to the result, so setters
// called next apply to the new attribute. Overloads for one to four components pass their
// arguments to shared helpers that match the count to the attribute's leaves. Numeric defaults go
// through Attr::conform, which fits them to the type and limits.
OPENMAYA_MAJOR_NAMESPACE_OPEN

using detail::Access;
using detail::adopt;
using detail::Attr;
using detail::AttrKind;
using detail::attrOf;
using detail::numericChild;
using detail::report;

namespace {

// Starts a record with its kind and names; the caller fills in what the kind needs. An empty brief
// name falls back to the full name, so the short name is empty only if both are.
std::shared_ptr<Attr> newAttr(AttrKind kind, const MString& fullName, const MString& briefName) {
    auto a = std::make_shared<Attr>();
    a->attrKind = kind;
    a->name = fullName.asChar();
    a->shortName = briefName.length() ? briefName.asChar() : fullName.asChar();
    return a;
}

// Only an empty full name is refused. The brief name is not tested, since newAttr has a fallback
// for it.
bool validNames(const MString& fullName) {
    return fullName.length() > 0;
}

// Attaches a new attribute to its function set and reports success; shared by the create
// functions.
MObject finishCreate(std::shared_ptr<Attr> attr, MStatus* rs, MObject* target) {
    // The target is the calling function set's m_object. Setting it here is what lets a caller
    // write create followed by setArray or setMin without attaching again. The create functions
    // return before this point on bad input, so a failed create leaves the earlier attachment in
    // place.
    MObject o = Access::wrap(std::move(attr));
    *target = o;
    report(rs, MStatus::kSuccess);
    return o;
}

}  // namespace

// Makes a leaf that is not yet joined to anything: the caller sets a default if it wants one and
// then passes the leaf to adopt.
std::shared_ptr<Attr> detail::numericChild(const std::string& name, const std::string& brief,
                                           MFnNumericData::Type type) {
    auto c = std::make_shared<Attr>();
    c->attrKind = AttrKind::Numeric;
    c->numeric = type;
    c->name = name;
    c->shortName = brief;
    return c;
}

// The parent owns the child through a shared pointer while the child points back with a raw one,
// which avoids an ownership cycle. The child must not have a parent yet; callers taking attributes
// from outside check that first.
void detail::adopt(const std::shared_ptr<Attr>& parent, const std::shared_ptr<Attr>& child) {
    child->parent = parent.get();
    parent->children.push_back(child);
    // Rebuilds the leaf lists from the changed parent up to the root. The order matters, because
    // each ancestor copies the lists of its direct children, and the one below it must already be
    // up to date. Children with lists of 3 and 1 entries give a list of 4, in child order.
    for (Attr* a = parent.get(); a != nullptr; a = a->parent) {
        a->leafList.clear();
        for (const auto& c : a->children) {
            a->leafList.insert(a->leafList.end(), c->leafList.begin(), c->leafList.end());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// MFnAttribute

MFnAttribute::MFnAttribute(MObject& object, MStatus* ReturnStatus)
    : MFnAttribute(static_cast<const MObject&>(object), ReturnStatus) {}
// The pattern for the constructors below: if fault gives a code, it is reported and nothing is
// attached; otherwise attach receives the status pointer. The overload taking a non-const MObject
// delegates here, and its cast to const is needed, since without it that overload would select
// itself.
MFnAttribute::MFnAttribute(const MObject& object, MStatus* ReturnStatus) {
    auto code = detail::fault(this, "MFnAttribute", "MFnAttribute");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    attach(object, MFn::kAttribute, ReturnStatus);
}
MFnAttribute::~MFnAttribute() = default;
// Names the type of the function set, which stays kAttribute even when the attached attribute is
// numeric or typed.
MFn::Type MFnAttribute::type() const {
    return MFn::kAttribute;
}
const char* MFnAttribute::className() {
    return "MFnAttribute";
}

// Generates a reader for one flag of Attr, with the method name turned into text for fault. A code
// from fault takes precedence over kInvalidParameter for a missing attribute. Both failures return
// false, so a caller that must tell failure from a cleared flag has to look at ReturnStatus.
#define OCELON_ATTR_GETTER(method, field)                         \
    bool MFnAttribute::method(MStatus* ReturnStatus) const {      \
        auto code = detail::fault(this, "MFnAttribute", #method); \
        auto a = attrOf(m_object);                                \
        if (code == MStatus::kSuccess && !a) {                    \
            code = MStatus::kInvalidParameter;                    \
        }                                                         \
        report(ReturnStatus, code);                               \
        return code == MStatus::kSuccess ? a->field : false;      \
    }

// The first argument is the public method and the second the Attr field. They do not always match
// in name: isChannelBoxFlagSet reads channelBox.
OCELON_ATTR_GETTER(isReadable, readable)
OCELON_ATTR_GETTER(isWritable, writable)
OCELON_ATTR_GETTER(isConnectable, connectable)
OCELON_ATTR_GETTER(isStorable, storable)
OCELON_ATTR_GETTER(isCached, cached)
OCELON_ATTR_GETTER(isArray, array)
OCELON_ATTR_GETTER(isKeyable, keyable)
OCELON_ATTR_GETTER(isChannelBoxFlagSet, channelBox)
OCELON_ATTR_GETTER(isHidden, hidden)
OCELON_ATTR_GETTER(isWorldSpace, worldSpace)
OCELON_ATTR_GETTER(isInternal, internal)
OCELON_ATTR_GETTER(isUsedAsColor, usedAsColor)
OCELON_ATTR_GETTER(isUsedAsFilename, usedAsFilename)
OCELON_ATTR_GETTER(affectsAppearance, affectsAppearance)
#undef OCELON_ATTR_GETTER

bool MFnAttribute::isDynamic(MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnAttribute", "isDynamic");
    auto a = attrOf(m_object);
    report(ReturnStatus, code);
    // An attribute is dynamic when it has a dynamicOwner. The null test comes first, so an
    // unattached function set answers false.
    return code == MStatus::kSuccess && a && a->dynamicOwner != nullptr;
}

// Generates a writer for one flag. The record is shared, so the new state shows through other
// handles to the same attribute. The outcome is the return value, so there is no status pointer to
// fill.
#define OCELON_ATTR_SETTER(method, field)                         \
    MStatus MFnAttribute::method(bool state) {                    \
        auto code = detail::fault(this, "MFnAttribute", #method); \
        if (code != MStatus::kSuccess) {                          \
            return code;                                          \
        }                                                         \
        auto a = attrOf(m_object);                                \
        if (!a) {                                                 \
            return MStatus::kInvalidParameter;                    \
        }                                                         \
        a->field = state;                                         \
        return MStatus::kSuccess;                                 \
    }

// Each setter changes its own flag and leaves the others alone: setHidden(true), for instance,
// does not clear keyable.
OCELON_ATTR_SETTER(setReadable, readable)
OCELON_ATTR_SETTER(setWritable, writable)
OCELON_ATTR_SETTER(setConnectable, connectable)
OCELON_ATTR_SETTER(setStorable, storable)
OCELON_ATTR_SETTER(setCached, cached)
OCELON_ATTR_SETTER(setArray, array)
OCELON_ATTR_SETTER(setKeyable, keyable)
OCELON_ATTR_SETTER(setChannelBox, channelBox)
OCELON_ATTR_SETTER(setHidden, hidden)
OCELON_ATTR_SETTER(setWorldSpace, worldSpace)
OCELON_ATTR_SETTER(setInternal, internal)
OCELON_ATTR_SETTER(setUsedAsColor, usedAsColor)
OCELON_ATTR_SETTER(setUsedAsFilename, usedAsFilename)
OCELON_ATTR_SETTER(setAffectsAppearance, affectsAppearance)
#undef OCELON_ATTR_SETTER

MStatus MFnAttribute::setNiceNameOverride(const MString& localizedName) {
    auto code = detail::fault(this, "MFnAttribute", "setNiceNameOverride");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto a = attrOf(m_object);
    if (!a) {
        return MStatus::kInvalidParameter;
    }
    // Stored beside the real names, which stay as they are. The text is kept as given, so an empty
    // one replaces an earlier override.
    a->niceName = localizedName.asChar();
    return MStatus::kSuccess;
}

// Generates a reader for one text property. The expr argument is pasted into the body and refers
// to the local variable a, so renaming that variable breaks the uses below. It is evaluated only
// on success, when a is known not to be null; failure gives an empty MString.
#define OCELON_ATTR_TEXT(method, expr)                                \
    MString MFnAttribute::method(MStatus* ReturnStatus) const {       \
        auto code = detail::fault(this, "MFnAttribute", #method);     \
        auto a = attrOf(m_object);                                    \
        if (code == MStatus::kSuccess && !a) {                        \
            code = MStatus::kInvalidParameter;                        \
        }                                                             \
        report(ReturnStatus, code);                                   \
        return code == MStatus::kSuccess ? MString(expr) : MString(); \
    }

OCELON_ATTR_TEXT(name, a->name.c_str())
OCELON_ATTR_TEXT(shortName, a->shortName.c_str())
OCELON_ATTR_TEXT(niceNameOverride, a->niceName.c_str())
#undef OCELON_ATTR_TEXT

MObject MFnAttribute::parent(MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnAttribute", "parent");
    auto a = attrOf(m_object);
    // A top-level attribute and a missing one both end as kNotFound with a null object.
    if (code == MStatus::kSuccess && (!a || a->parent == nullptr)) {
        code = MStatus::kNotFound;
    }
    report(ReturnStatus, code);
    // The parent link is a raw pointer, so shared_from_this is needed to get an owning handle.
    // That requires the parent to be held by a shared_ptr, as newAttr arranges.
    return code == MStatus::kSuccess ? Access::wrap(a->parent->shared_from_this()) : MObject();
}

// Builds a command text from the two names, with long or short flag names. For an attribute named
// size with short name sz, passing false gives addAttr -ln "size" -sn "sz"; and passing true
// spells the flags -longName and -shortName. Failure gives an empty string.
MString MFnAttribute::getAddAttrCmd(bool useLongName, MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnAttribute", "getAddAttrCmd");
    auto a = attrOf(m_object);
    if (code == MStatus::kSuccess && !a) {
        code = MStatus::kInvalidParameter;
    }
    report(ReturnStatus, code);
    if (code != MStatus::kSuccess) {
        return MString();
    }
    std::string cmd =
        useLongName ? "addAttr -longName \"" + a->name + "\" -shortName \"" + a->shortName + "\""
                    : "addAttr -ln \"" + a->name + "\" -sn \"" + a->shortName + "\"";
    return MString((cmd + ";").c_str());
}

// ---------------------------------------------------------------------------------------------
// MFnNumericAttribute

MFnNumericAttribute::MFnNumericAttribute(MObject& object, MStatus* ReturnStatus)
    : MFnNumericAttribute(static_cast<const MObject&>(object), ReturnStatus) {}
MFnNumericAttribute::MFnNumericAttribute(const MObject& object, MStatus* ReturnStatus) {
    auto code = detail::fault(this, "MFnNumericAttribute", "MFnNumericAttribute");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    attach(object, MFn::kNumericAttribute, ReturnStatus);
}
MFnNumericAttribute::~MFnNumericAttribute() = default;
MFn::Type MFnNumericAttribute::type() const {
    return MFn::kNumericAttribute;
}
const char* MFnNumericAttribute::className() {
    return "MFnNumericAttribute";
}

// Makes a numeric attribute of one or more components. The single default value is given to each
// component, so a three-component type created with 1.0 starts as 1, 1, 1.
MObject MFnNumericAttribute::create(const MString& fullName, const MString& briefName,
                                    MFnNumericData::Type unitType, double defaultValue,
                                    MStatus* ReturnStatus) {
    // The create functions ask fault by name alone, without passing this, and do not need an
    // attribute attached beforehand.
    auto code = detail::fault("MFnNumericAttribute::create");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return MObject();
    }
    int n = detail::componentCount(unitType);
    // A component count of 0 marks a type that cannot be built here. Addresses are turned away
    // because createAddr makes them.
    if (!validNames(fullName) || n == 0 || unitType == MFnNumericData::kAddr) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    auto a = newAttr(AttrKind::Numeric, fullName, briefName);
    // Must be set before conform is called below, since conform chooses its rounding by this type.
    a->numeric = unitType;
    if (n == 1) {
        // No limits exist yet, so conform only fits the value to the type: 2.6 for a kShort is
        // stored as 3.
        a->defaultValue = a->conform(defaultValue);
    } else {
        MFnNumericData::Type leaf = detail::leafType(unitType);
        // Children are named by index: a k3Double named offset with short name of gets offset0,
        // offset1 and offset2, with of0, of1 and of2. The defaults are kept on these children, and
        // setDefaults and getDefaults look for them there.
        for (int i = 0; i < n; ++i) {
            std::string suffix = std::to_string(i);
            auto c = numericChild(a->name + suffix, a->shortName + suffix, leaf);
            c->defaultValue = c->conform(defaultValue);
            adopt(a, c);
        }
    }
    return finishCreate(a, ReturnStatus, &m_object);
}

namespace {

// Shared by createColor and createPoint, which have already asked fault. It takes the target as a
// pointer because a free function cannot reach m_object. The suffixes must hold at least three
// characters, one per child: with RGB, an attribute named tint gets tintR, tintG and tintB. No
// default is passed in, so the children keep the one Attr starts with.
MObject createTriple(MObject* target, const MString& fullName, const MString& briefName,
                     const char* suffixes, bool color, MStatus* ReturnStatus) {
    if (!validNames(fullName)) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    auto a = newAttr(AttrKind::Numeric, fullName, briefName);
    a->numeric = MFnNumericData::k3Float;
    a->usedAsColor = color;
    for (int i = 0; i < 3; ++i) {
        std::string s(1, suffixes[i]);
        adopt(a, numericChild(a->name + s, a->shortName + s, MFnNumericData::kFloat));
    }
    return finishCreate(a, ReturnStatus, target);
}

}  // namespace

MObject MFnNumericAttribute::createColor(const MString& fullName, const MString& briefName,
                                         MStatus* ReturnStatus) {
    auto code = detail::fault("MFnNumericAttribute::createColor");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return MObject();
    }
    // Besides the suffix letters, the color flag is what sets this apart from createPoint: it
    // turns on usedAsColor for the parent, not for the three children.
    return createTriple(&m_object, fullName, briefName, "RGB", true, ReturnStatus);
}

MObject MFnNumericAttribute::createPoint(const MString& fullName, const MString& briefName,
                                         MStatus* ReturnStatus) {
    auto code = detail::fault("MFnNumericAttribute::createPoint");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return MObject();
    }
    return createTriple(&m_object, fullName, briefName, "XYZ", false, ReturnStatus);
}

// The default address is accepted to fit the signature but is not kept.
MObject MFnNumericAttribute::createAddr(const MString& fullName, const MString& briefName, void*,
                                        MStatus* ReturnStatus) {
    auto code = detail::fault("MFnNumericAttribute::createAddr");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return MObject();
    }
    if (!validNames(fullName)) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    auto a = newAttr(AttrKind::Numeric, fullName, briefName);
    a->numeric = MFnNumericData::kAddr;
    // A memory address has no meaning in another session, so it is not to be saved.
    a->storable = false;
    return finishCreate(a, ReturnStatus, &m_object);
}

// Groups two or three existing numeric attributes under a new parent. The given attributes become
// the children themselves rather than being copied, so they keep their names, defaults and limits.
MObject MFnNumericAttribute::create(const MString& fullName, const MString& briefName,
                                    const MObject& child1, const MObject& child2,
                                    const MObject& child3, MStatus* ReturnStatus) {
    auto code = detail::fault("MFnNumericAttribute::create");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return MObject();
    }
    std::vector<std::shared_ptr<Attr>> kids;
    for (const MObject* o : {&child1, &child2, &child3}) {
        // Null arguments are skipped, which is how a two-component attribute is requested: pass a
        // null child3.
        if (o->isNull()) {
            continue;
        }
        auto c = attrOf(*o);
        // A child must be numeric, have no children of its own and not belong to a parent already.
        // All candidates are checked here before any is adopted, so a refusal leaves every one of
        // them unchanged.
        if (!c || c->attrKind != AttrKind::Numeric || !c->children.empty() ||
            c->parent != nullptr) {
            report(ReturnStatus, MStatus::kInvalidParameter);
            return MObject();
        }
        kids.push_back(c);
    }
    if (!validNames(fullName) || kids.size() < 2) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    // The first child decides the type of the group. Two children led by a kShort give k2Short,
    // and three led by a kDouble give k3Double. A first child that is not double, int or short
    // gives the float form.
    bool dbl = kids[0]->numeric == MFnNumericData::kDouble;
    bool integer = kids[0]->numeric == MFnNumericData::kInt;
    bool shrt = kids[0]->numeric == MFnNumericData::kShort;
    auto a = newAttr(AttrKind::Numeric, fullName, briefName);
    if (kids.size() == 2) {
        a->numeric = dbl ? MFnNumericData::k2Double
                         : (integer ? MFnNumericData::k2Int
                                    : (shrt ? MFnNumericData::k2Short : MFnNumericData::k2Float));
    } else {
        a->numeric = dbl ? MFnNumericData::k3Double
                         : (integer ? MFnNumericData::k3Int
                                    : (shrt ? MFnNumericData::k3Short : MFnNumericData::k3Float));
    }
    // Adopted in argument order, which becomes the order of child(index) and of the values in the
    // component overloads.
    for (auto& c : kids) {
        adopt(a, c);
    }
    return finishCreate(a, ReturnStatus, &m_object);
}

MFnNumericData::Type MFnNumericAttribute::unitType(MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnNumericAttribute", "unitType");
    auto a = attrOf(m_object);
    if (code == MStatus::kSuccess && (!a || a->attrKind != AttrKind::Numeric)) {
        code = MStatus::kInvalidParameter;
    }
    report(ReturnStatus, code);
    // kInvalid is the result for a missing or non-numeric attribute.
    return code == MStatus::kSuccess ? a->numeric : MFnNumericData::kInvalid;
}

MObject MFnNumericAttribute::child(unsigned int index, MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnNumericAttribute", "child");
    auto a = attrOf(m_object);
    // An attribute with one component has no children, so even index 0 is refused for it.
    if (code == MStatus::kSuccess && (!a || index >= a->children.size())) {
        code = MStatus::kInvalidParameter;
    }
    report(ReturnStatus, code);
    return code == MStatus::kSuccess ? Access::wrap(a->children[index]) : MObject();
}

namespace {

// Limits and defaults are read or written per leaf: the attribute itself or its children.
using Field = std::optional<double> Attr::*;

// Writes one limit, chosen by the member pointer. A leaf takes exactly one value. An attribute
// with children takes either one value, which goes to each child, or one value per child. For
// three components, setMin(0) sets all three and setMin(0, 1) returns kInvalidParameter. The
// stored defaults are not adjusted; limits act on them the next time a default is set.
MStatus setLimits(const MFnBase* fn, const char* method, const MObject& o, Field field,
                  std::initializer_list<double> values) {
    auto code = detail::fault(fn, "MFnNumericAttribute", method);
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto a = attrOf(o);
    if (!a || a->attrKind != AttrKind::Numeric) {
        return MStatus::kInvalidParameter;
    }
    std::vector<double> v(values);
    if (a->children.empty()) {
        if (v.size() != 1) {
            return MStatus::kInvalidParameter;
        }
        (*a).*field = v[0];
        return MStatus::kSuccess;
    }
    if (v.size() == 1) {
        for (auto& c : a->children) {
            (*c).*field = v[0];
        }
        return MStatus::kSuccess;
    }
    // The count is compared before the loop writes anything, so a mismatch leaves the old limits
    // whole.
    if (v.size() != a->children.size()) {
        return MStatus::kInvalidParameter;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        (*a->children[i]).*field = v[i];
    }
    return MStatus::kSuccess;
}

// Reads one limit from each leaf. Unlike setLimits, it has no short form: the number of outputs
// must equal the number of leaves, so getMin with one argument fails on a three-component
// attribute even if one value was used to set it.
MStatus getLimits(const MFnBase* fn, const char* method, const MObject& o, Field field,
                  std::initializer_list<double*> out) {
    auto code = detail::fault(fn, "MFnNumericAttribute", method);
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto a = attrOf(o);
    if (!a || a->attrKind != AttrKind::Numeric) {
        return MStatus::kInvalidParameter;
    }
    std::vector<double*> v(out);
    std::vector<const Attr*> leaves;
    if (a->children.empty()) {
        leaves.push_back(a.get());
    } else {
        for (auto& c : a->children) {
            leaves.push_back(c.get());
        }
    }
    if (v.size() != leaves.size()) {
        return MStatus::kInvalidParameter;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        const auto& value = (*leaves[i]).*field;
        // A leaf without this limit ends the call with kFailure. Outputs before it have already
        // been written: if only the first of three has a minimum, a is filled while b and c keep
        // what they held. Callers should use the outputs only on success.
        if (!value) {
            return MStatus::kFailure;
        }
        *v[i] = *value;
    }
    return MStatus::kSuccess;
}

// Tells whether a limit is present. With children, the answer is true only if each of them has it,
// which matches the condition under which getLimits can fill all its outputs.
bool hasLimit(const MFnBase* fn, const char* method, const MObject& o, Field field,
              MStatus* ReturnStatus) {
    auto code = detail::fault(fn, "MFnNumericAttribute", method);
    auto a = attrOf(o);
    if (code == MStatus::kSuccess && !a) {
        code = MStatus::kInvalidParameter;
    }
    report(ReturnStatus, code);
    if (code != MStatus::kSuccess) {
        return false;
    }
    if (a->children.empty()) {
        return static_cast<bool>((*a).*field);
    }
    for (auto& c : a->children) {
        if (!((*c).*field)) {
            return false;
        }
    }
    return true;
}

// Writes defaults through conform. The count must match exactly: one value is not spread over
// children here, although setLimits and create do so. Addresses are refused, since their default
// is not a number.
MStatus setDefaults(const MFnBase* fn, const MObject& o, std::initializer_list<double> values) {
    auto code = detail::fault(fn, "MFnNumericAttribute", "setDefault");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto a = attrOf(o);
    if (!a || a->attrKind != AttrKind::Numeric || a->numeric == MFnNumericData::kAddr) {
        return MStatus::kInvalidParameter;
    }
    std::vector<double> v(values);
    if (a->children.empty()) {
        if (v.size() != 1) {
            return MStatus::kInvalidParameter;
        }
        // conform applies the limits in force now, so the order of calls matters. With a maximum
        // of 10 already set, a default of 15 is stored as 10; if the maximum is set afterwards,
        // the default stays 15.
        a->defaultValue = a->conform(v[0]);
        return MStatus::kSuccess;
    }
    if (v.size() != a->children.size()) {
        return MStatus::kInvalidParameter;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        a->children[i]->defaultValue = a->children[i]->conform(v[i]);
    }
    return MStatus::kSuccess;
}

// Reads the defaults, one output per leaf, as type T. Defaults are held as doubles, and the cast
// to an integer type drops the fraction: a default of 2.7 on a double attribute reads as 2 through
// the int overload. For bool, any value other than zero reads as true.
template <typename T>
MStatus getDefaults(const MFnBase* fn, const MObject& o, std::initializer_list<T*> out) {
    auto code = detail::fault(fn, "MFnNumericAttribute", "getDefault");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto a = attrOf(o);
    if (!a || a->attrKind != AttrKind::Numeric) {
        return MStatus::kInvalidParameter;
    }
    std::vector<T*> v(out);
    if (a->children.empty()) {
        if (v.size() != 1) {
            return MStatus::kInvalidParameter;
        }
        *v[0] = static_cast<T>(a->defaultValue);
        return MStatus::kSuccess;
    }
    // Checked before writing, so a wrong count leaves the outputs untouched.
    if (v.size() != a->children.size()) {
        return MStatus::kInvalidParameter;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        *v[i] = static_cast<T>(a->children[i]->defaultValue);
    }
    return MStatus::kSuccess;
}

}  // namespace

// In these families the number of arguments says how many components the caller expects, and the
// member pointer says which limit is meant. The method name passed along is for fault only.
MStatus MFnNumericAttribute::getMin(double& a) const {
    return getLimits(this, "getMin", m_object, &Attr::min, {&a});
}
MStatus MFnNumericAttribute::getMin(double& a, double& b) const {
    return getLimits(this, "getMin", m_object, &Attr::min, {&a, &b});
}
MStatus MFnNumericAttribute::getMin(double& a, double& b, double& c) const {
    return getLimits(this, "getMin", m_object, &Attr::min, {&a, &b, &c});
}
MStatus MFnNumericAttribute::getMin(double& a, double& b, double& c, double& d) const {
    return getLimits(this, "getMin", m_object, &Attr::min, {&a, &b, &c, &d});
}
MStatus MFnNumericAttribute::getMax(double& a) const {
    return getLimits(this, "getMax", m_object, &Attr::max, {&a});
}
MStatus MFnNumericAttribute::getMax(double& a, double& b) const {
    return getLimits(this, "getMax", m_object, &Attr::max, {&a, &b});
}
MStatus MFnNumericAttribute::getMax(double& a, double& b, double& c) const {
    return getLimits(this, "getMax", m_object, &Attr::max, {&a, &b, &c});
}
MStatus MFnNumericAttribute::getMax(double& a, double& b, double& c, double& d) const {
    return getLimits(this, "getMax", m_object, &Attr::max, {&a, &b, &c, &d});
}
// Soft limits have only a one-value reader, so these two succeed on a leaf and return
// kInvalidParameter on an attribute with several components.
MStatus MFnNumericAttribute::getSoftMin(double& a) const {
    return getLimits(this, "getSoftMin", m_object, &Attr::softMin, {&a});
}
MStatus MFnNumericAttribute::getSoftMax(double& a) const {
    return getLimits(this, "getSoftMax", m_object, &Attr::softMax, {&a});
}
// These ask hasLimit, so a multi-component attribute with a limit on just some components answers
// false.
bool MFnNumericAttribute::hasMin(MStatus* rs) const {
    return hasLimit(this, "hasMin", m_object, &Attr::min, rs);
}
bool MFnNumericAttribute::hasMax(MStatus* rs) const {
    return hasLimit(this, "hasMax", m_object, &Attr::max, rs);
}
bool MFnNumericAttribute::hasSoftMin(MStatus* rs) const {
    return hasLimit(this, "hasSoftMin", m_object, &Attr::softMin, rs);
}
bool MFnNumericAttribute::hasSoftMax(MStatus* rs) const {
    return hasLimit(this, "hasSoftMax", m_object, &Attr::softMax, rs);
}

// On an attribute with children, the one-value form sets the same minimum on each of them; the
// longer forms need one argument per child.
MStatus MFnNumericAttribute::setMin(double a) {
    return setLimits(this, "setMin", m_object, &Attr::min, {a});
}
MStatus MFnNumericAttribute::setMin(double a, double b) {
    return setLimits(this, "setMin", m_object, &Attr::min, {a, b});
}
MStatus MFnNumericAttribute::setMin(double a, double b, double c) {
    return setLimits(this, "setMin", m_object, &Attr::min, {a, b, c});
}
MStatus MFnNumericAttribute::setMin(double a, double b, double c, double d) {
    return setLimits(this, "setMin", m_object, &Attr::min, {a, b, c, d});
}
MStatus MFnNumericAttribute::setMax(double a) {
    return setLimits(this, "setMax", m_object, &Attr::max, {a});
}
MStatus MFnNumericAttribute::setMax(double a, double b) {
    return setLimits(this, "setMax", m_object, &Attr::max, {a, b});
}
MStatus MFnNumericAttribute::setMax(double a, double b, double c) {
    return setLimits(this, "setMax", m_object, &Attr::max, {a, b, c});
}
MStatus MFnNumericAttribute::setMax(double a, double b, double c, double d) {
    return setLimits(this, "setMax", m_object, &Attr::max, {a, b, c, d});
}
// A single value reaches all children through setLimits, so a soft limit is the same for each
// component when set here.
MStatus MFnNumericAttribute::setSoftMin(double a) {
    return setLimits(this, "setSoftMin", m_object, &Attr::softMin, {a});
}
MStatus MFnNumericAttribute::setSoftMax(double a) {
    return setLimits(this, "setSoftMax", m_object, &Attr::softMax, {a});
}

// The type of the argument selects how the stored double is converted, whatever the attribute's
// own type is. The count must still fit, so the one-value overloads are for attributes without
// children.
MStatus MFnNumericAttribute::getDefault(bool& a) {
    return getDefaults<bool>(this, m_object, {&a});
}
MStatus MFnNumericAttribute::getDefault(char& a) {
    return getDefaults<char>(this, m_object, {&a});
}
MStatus MFnNumericAttribute::getDefault(int& a) {
    return getDefaults<int>(this, m_object, {&a});
}
MStatus MFnNumericAttribute::getDefault(int& a, int& b) {
    return getDefaults<int>(this, m_object, {&a, &b});
}
MStatus MFnNumericAttribute::getDefault(int& a, int& b, int& c) {
    return getDefaults<int>(this, m_object, {&a, &b, &c});
}
MStatus MFnNumericAttribute::getDefault(MInt64& a) {
    return getDefaults<MInt64>(this, m_object, {&a});
}
MStatus MFnNumericAttribute::getDefault(float& a) {
    return getDefaults<float>(this, m_object, {&a});
}
MStatus MFnNumericAttribute::getDefault(float& a, float& b) {
    return getDefaults<float>(this, m_object, {&a, &b});
}
MStatus MFnNumericAttribute::getDefault(float& a, float& b, float& c) {
    return getDefaults<float>(this, m_object, {&a, &b, &c});
}
MStatus MFnNumericAttribute::getDefault(double& a) {
    return getDefaults<double>(this, m_object, {&a});
}
MStatus MFnNumericAttribute::getDefault(double& a, double& b) {
    return getDefaults<double>(this, m_object, {&a, &b});
}
MStatus MFnNumericAttribute::getDefault(double& a, double& b, double& c) {
    return getDefaults<double>(this, m_object, {&a, &b, &c});
}
MStatus MFnNumericAttribute::getDefault(double& a, double& b, double& c, double& d) {
    return getDefaults<double>(this, m_object, {&a, &b, &c, &d});
}

// Turned into 1 or 0 because setDefaults takes doubles; conform then fits the number to the
// attribute's actual type.
MStatus MFnNumericAttribute::setDefault(bool a) {
    return setDefaults(this, m_object, {a ? 1.0 : 0.0});
}
MStatus MFnNumericAttribute::setDefault(char a) {
    return setDefaults(this, m_object, {static_cast<double>(a)});
}
// The cast is required: going from an integer variable to double inside braces is a narrowing
// conversion, which the language rejects. The float overloads need none, since float to double is
// a widening.
MStatus MFnNumericAttribute::setDefault(int a) {
    return setDefaults(this, m_object, {static_cast<double>(a)});
}
MStatus MFnNumericAttribute::setDefault(int a, int b) {
    return setDefaults(this, m_object, {static_cast<double>(a), static_cast<double>(b)});
}
MStatus MFnNumericAttribute::setDefault(int a, int b, int c) {
    return setDefaults(this, m_object,
                       {static_cast<double>(a), static_cast<double>(b), static_cast<double>(c)});
}
// Defaults are held as doubles, which represent integers exactly up to 2 to the power of 53 in
// magnitude.
MStatus MFnNumericAttribute::setDefault(MInt64 a) {
    return setDefaults(this, m_object, {static_cast<double>(a)});
}
MStatus MFnNumericAttribute::setDefault(float a) {
    return setDefaults(this, m_object, {a});
}
MStatus MFnNumericAttribute::setDefault(float a, float b) {
    return setDefaults(this, m_object, {a, b});
}
MStatus MFnNumericAttribute::setDefault(float a, float b, float c) {
    return setDefaults(this, m_object, {a, b, c});
}
MStatus MFnNumericAttribute::setDefault(double a) {
    return setDefaults(this, m_object, {a});
}
MStatus MFnNumericAttribute::setDefault(double a, double b) {
    return setDefaults(this, m_object, {a, b});
}
MStatus MFnNumericAttribute::setDefault(double a, double b, double c) {
    return setDefaults(this, m_object, {a, b, c});
}
MStatus MFnNumericAttribute::setDefault(double a, double b, double c, double d) {
    return setDefaults(this, m_object, {a, b, c, d});
}
// Accepts the call only for an address attribute. As in createAddr, the pointer itself is not
// kept.
MStatus MFnNumericAttribute::setDefault(void*) {
    auto code = detail::fault(this, "MFnNumericAttribute", "setDefault");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto a = attrOf(m_object);
    return a && a->numeric == MFnNumericData::kAddr ? MStatus::kSuccess
                                                    : MStatus::kInvalidParameter;
}

// ---------------------------------------------------------------------------------------------
// MFnTypedAttribute

MFnTypedAttribute::MFnTypedAttribute(MObject& object, MStatus* ReturnStatus)
    : MFnTypedAttribute(static_cast<const MObject&>(object), ReturnStatus) {}
MFnTypedAttribute::MFnTypedAttribute(const MObject& object, MStatus* ReturnStatus) {
    auto code = detail::fault(this, "MFnTypedAttribute", "MFnTypedAttribute");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    attach(object, MFn::kTypedAttribute, ReturnStatus);
}
MFnTypedAttribute::~MFnTypedAttribute() = default;
MFn::Type MFnTypedAttribute::type() const {
    return MFn::kTypedAttribute;
}
const char* MFnTypedAttribute::className() {
    return "MFnTypedAttribute";
}

namespace {

// Checks that a data object fits a typed attribute and stores it as its default.
MStatus storeTypedDefault(Attr& a, const MObject& defaultData) {
    // No data means no change: create can be called without a default, and setDefault with a null
    // object succeeds and leaves the earlier default in place.
    if (defaultData.isNull()) {
        return MStatus::kSuccess;
    }
    auto d = detail::dataOf(defaultData);
    if (!d) {
        return MStatus::kInvalidParameter;
    }
    // Strings and matrices are unpacked and their contents stored, so the default does not depend
    // on the caller's data object afterwards. The data must be of the matching kind: a matrix
    // object for a string attribute gives kInvalidParameter.
    if (a.data == MFnData::kString) {
        if (d->dataKind != MFn::kStringData) {
            return MStatus::kInvalidParameter;
        }
        a.defaultString = d->text.asChar();
    } else if (a.data == MFnData::kMatrix) {
        if (d->dataKind != MFn::kMatrixData) {
            return MStatus::kInvalidParameter;
        }
        a.defaultMatrix = d->matrix;
    } else {
        // Other types keep the data object itself, and its kind is not compared with the
        // attribute's.
        a.defaultData = defaultData;
    }
    return MStatus::kSuccess;
}

}  // namespace

MObject MFnTypedAttribute::create(const MString& fullName, const MString& briefName,
                                  MFnData::Type type, MObject defaultData, MStatus* ReturnStatus) {
    auto code = detail::fault("MFnTypedAttribute::create");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return MObject();
    }
    // kInvalid and kLast bound the enumeration and are not types, so both ends are excluded.
    if (!validNames(fullName) || type <= MFnData::kInvalid || type >= MFnData::kLast) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    auto a = newAttr(AttrKind::Typed, fullName, briefName);
    // Set before storeTypedDefault, which branches on it to decide how the default is checked and
    // stored.
    a->data = type;
    MStatus s = storeTypedDefault(*a, defaultData);
    // A default that does not fit cancels the whole creation: the new record is dropped and the
    // function set keeps its earlier attachment.
    if (!s) {
        report(ReturnStatus, s);
        return MObject();
    }
    return finishCreate(a, ReturnStatus, &m_object);
}

// This form is for data types defined by plug-ins. The type id is not recorded; the attribute is
// marked kPlugin, and the default is kept as passed, null included.
MObject MFnTypedAttribute::create(const MString& fullName, const MString& briefName, const MTypeId&,
                                  MObject defaultData, MStatus* ReturnStatus) {
    auto code = detail::fault("MFnTypedAttribute::create");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return MObject();
    }
    if (!validNames(fullName)) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    auto a = newAttr(AttrKind::Typed, fullName, briefName);
    a->data = MFnData::kPlugin;
    a->defaultData = defaultData;
    return finishCreate(a, ReturnStatus, &m_object);
}

MFnData::Type MFnTypedAttribute::attrType(MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnTypedAttribute", "attrType");
    auto a = attrOf(m_object);
    if (code == MStatus::kSuccess && (!a || a->attrKind != AttrKind::Typed)) {
        code = MStatus::kInvalidParameter;
    }
    report(ReturnStatus, code);
    // kInvalid answers for a missing attribute and for one that is not typed, such as a numeric
    // one.
    return code == MStatus::kSuccess ? a->data : MFnData::kInvalid;
}

MStatus MFnTypedAttribute::getDefault(MObject& defaultData) {
    auto code = detail::fault(this, "MFnTypedAttribute", "getDefault");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto a = attrOf(m_object);
    if (!a || a->attrKind != AttrKind::Typed) {
        return MStatus::kInvalidParameter;
    }
    // The reverse of storeTypedDefault: string and matrix attributes keep plain values, so a data
    // object is made for each call. Other types hand back the stored object. The output is written
    // only once the attribute has passed the check above.
    if (a->data == MFnData::kString) {
        defaultData = detail::makeStringData(MString(a->defaultString.c_str()));
    } else if (a->data == MFnData::kMatrix) {
        defaultData = detail::makeMatrixData(a->defaultMatrix);
    } else {
        defaultData = a->defaultData;
    }
    return MStatus::kSuccess;
}

// Follows the same rules as the default given to create, so a null object does not clear an
// existing default.
MStatus MFnTypedAttribute::setDefault(const MObject& defaultData) {
    auto code = detail::fault(this, "MFnTypedAttribute", "setDefault");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto a = attrOf(m_object);
    if (!a || a->attrKind != AttrKind::Typed) {
        return MStatus::kInvalidParameter;
    }
    return storeTypedDefault(*a, defaultData);
}

// ---------------------------------------------------------------------------------------------
// MFnMatrixAttribute

MFnMatrixAttribute::MFnMatrixAttribute(MObject& object, MStatus* ReturnStatus)
    : MFnMatrixAttribute(static_cast<const MObject&>(object), ReturnStatus) {}
MFnMatrixAttribute::MFnMatrixAttribute(const MObject& object, MStatus* ReturnStatus) {
    auto code = detail::fault(this, "MFnMatrixAttribute", "MFnMatrixAttribute");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    attach(object, MFn::kMatrixAttribute, ReturnStatus);
}
MFnMatrixAttribute::~MFnMatrixAttribute() = default;
MFn::Type MFnMatrixAttribute::type() const {
    return MFn::kMatrixAttribute;
}
const char* MFnMatrixAttribute::className() {
    return "MFnMatrixAttribute";
}

MObject MFnMatrixAttribute::create(const MString& fullName, const MString& briefName,
                                   Type matrixType, MStatus* ReturnStatus) {
    auto code = detail::fault("MFnMatrixAttribute::create");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return MObject();
    }
    // The enumeration is checked by value because a caller can cast any integer to it.
    if (!validNames(fullName) || (matrixType != kFloat && matrixType != kDouble)) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    auto a = newAttr(AttrKind::Matrix, fullName, briefName);
    a->matrix = matrixType;
    return finishCreate(a, ReturnStatus, &m_object);
}

MFnMatrixAttribute::Type MFnMatrixAttribute::matrixType(MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnMatrixAttribute", "matrixType");
    auto a = attrOf(m_object);
    if (code == MStatus::kSuccess && (!a || a->attrKind != AttrKind::Matrix)) {
        code = MStatus::kInvalidParameter;
    }
    report(ReturnStatus, code);
    // kDouble is also a valid answer, so only ReturnStatus tells a failure from a double matrix.
    return code == MStatus::kSuccess ? a->matrix : kDouble;
}

MStatus MFnMatrixAttribute::getDefault(MMatrix& defaultValue) {
    auto code = detail::fault(this, "MFnMatrixAttribute", "getDefault");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto a = attrOf(m_object);
    if (!a || a->attrKind != AttrKind::Matrix) {
        return MStatus::kInvalidParameter;
    }
    defaultValue = a->defaultMatrix;
    return MStatus::kSuccess;
}
// Goes through the double version, which does the checks, then narrows the result to float. On
// failure the caller's matrix is left as it was.
MStatus MFnMatrixAttribute::getDefault(MFloatMatrix& defaultValue) {
    MMatrix m;
    MStatus s = getDefault(m);
    if (s) {
        defaultValue = MFloatMatrix(m.matrix);
    }
    return s;
}
MStatus MFnMatrixAttribute::setDefault(const MMatrix& defaultValue) {
    auto code = detail::fault(this, "MFnMatrixAttribute", "setDefault");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto a = attrOf(m_object);
    if (!a || a->attrKind != AttrKind::Matrix) {
        return MStatus::kInvalidParameter;
    }
    // For a float attribute the values pass through MFloatMatrix and back, so the stored default
    // has float precision: 0.1 becomes about 0.10000000149. A later getDefault in double then
    // shows the value a float matrix can hold.
    a->defaultMatrix =
        a->matrix == kFloat ? MMatrix(MFloatMatrix(defaultValue.matrix).matrix) : defaultValue;
    return MStatus::kSuccess;
}
// Widening float to double is exact, so for a float attribute the trip through float in the other
// overload changes nothing.
MStatus MFnMatrixAttribute::setDefault(const MFloatMatrix& defaultValue) {
    return setDefault(MMatrix(defaultValue.matrix));
}

// ---------------------------------------------------------------------------------------------
// MFnMessageAttribute, MFnCompoundAttribute

MFnMessageAttribute::MFnMessageAttribute(MObject& object, MStatus* ReturnStatus)
    : MFnMessageAttribute(static_cast<const MObject&>(object), ReturnStatus) {}
MFnMessageAttribute::MFnMessageAttribute(const MObject& object, MStatus* ReturnStatus) {
    auto code = detail::fault(this, "MFnMessageAttribute", "MFnMessageAttribute");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    attach(object, MFn::kMessageAttribute, ReturnStatus);
}
MFnMessageAttribute::~MFnMessageAttribute() = default;
MFn::Type MFnMessageAttribute::type() const {
    return MFn::kMessageAttribute;
}
const char* MFnMessageAttribute::className() {
    return "MFnMessageAttribute";
}

MObject MFnMessageAttribute::create(const MString& fullName, const MString& briefName,
                                    MStatus* ReturnStatus) {
    auto code = detail::fault("MFnMessageAttribute::create");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return MObject();
    }
    if (!validNames(fullName)) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    auto a = newAttr(AttrKind::Message, fullName, briefName);
    // A message attribute stands for a connection to a node and carries no value, so there is
    // nothing to save.
    a->storable = false;
    return finishCreate(a, ReturnStatus, &m_object);
}

MFnCompoundAttribute::MFnCompoundAttribute(MObject& object, MStatus* ReturnStatus)
    : MFnCompoundAttribute(static_cast<const MObject&>(object), ReturnStatus) {}
MFnCompoundAttribute::MFnCompoundAttribute(const MObject& object, MStatus* ReturnStatus) {
    auto code = detail::fault(this, "MFnCompoundAttribute", "MFnCompoundAttribute");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    attach(object, MFn::kCompoundAttribute, ReturnStatus);
}
MFnCompoundAttribute::~MFnCompoundAttribute() = default;
MFn::Type MFnCompoundAttribute::type() const {
    return MFn::kCompoundAttribute;
}
const char* MFnCompoundAttribute::className() {
    return "MFnCompoundAttribute";
}

// The compound starts without children; they are joined afterwards with addChild, while it has no
// owner yet.
MObject MFnCompoundAttribute::create(const MString& fullName, const MString& briefName,
                                     MStatus* ReturnStatus) {
    auto code = detail::fault("MFnCompoundAttribute::create");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return MObject();
    }
    if (!validNames(fullName)) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    auto a = newAttr(AttrKind::Compound, fullName, briefName);
    return finishCreate(a, ReturnStatus, &m_object);
}

MStatus MFnCompoundAttribute::addChild(const MObject& child) {
    auto code = detail::fault(this, "MFnCompoundAttribute", "addChild");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto a = attrOf(m_object);
    auto c = attrOf(child);
    // A child can have only one parent and cannot be the compound itself. Once the compound has an
    // owner its children are fixed, so the whole tree must be put together before the compound is
    // added to a node type.
    if (!a || !c || c->parent != nullptr || c == a || a->owner != nullptr) {
        return MStatus::kInvalidParameter;
    }
    adopt(a, c);
    return MStatus::kSuccess;
}

unsigned int MFnCompoundAttribute::numChildren(MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnCompoundAttribute", "numChildren");
    auto a = attrOf(m_object);
    if (code == MStatus::kSuccess && !a) {
        code = MStatus::kInvalidParameter;
    }
    report(ReturnStatus, code);
    // Counts direct children only: a compound holding one three-component attribute reports 1, not
    // 3.
    return code == MStatus::kSuccess ? static_cast<unsigned int>(a->children.size()) : 0;
}

MObject MFnCompoundAttribute::child(unsigned int index, MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnCompoundAttribute", "child");
    auto a = attrOf(m_object);
    // Valid indices run from 0 to numChildren minus 1, in the order the children were added.
    // Others give a null object.
    if (code == MStatus::kSuccess && (!a || index >= a->children.size())) {
        code = MStatus::kInvalidParameter;
    }
    report(ReturnStatus, code);
    return code == MStatus::kSuccess ? Access::wrap(a->children[index]) : MObject();
}

namespace detail {

// Fits a value to the attribute's numeric type first and to its limits second. A kShort with a
// maximum of 2 takes 2.6 to 3 and then to 2. It changes nothing in the attribute, so callers must
// store the result, and it sees only this attribute's own limits, which is why defaults of
// children go through each child.
double Attr::conform(double value) const {
    switch (numeric) {
        case MFnNumericData::kBoolean:
            // Any value other than zero counts as true, so 0.2 becomes 1 rather than being rounded
            // to 0.
            value = value != 0.0 ? 1.0 : 0.0;
            break;
        case MFnNumericData::kByte:
        case MFnNumericData::kChar:
        case MFnNumericData::kShort:
        case MFnNumericData::kInt:
        case MFnNumericData::kInt64:
            // std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
            value = std::round(value);
            break;
        case MFnNumericData::kFloat:
            // The trip through float drops the digits a float cannot hold, so the stored double
            // equals what a float reader will get: 0.1 becomes about 0.10000000149.
            value = static_cast<double>(static_cast<float>(value));
            break;
        default:
            break;
    }
    if (min && value < *min) {
        // Limits are stored as unrounded doubles, so for a float attribute the limit itself is
        // narrowed; otherwise a clamped value could be one that no float holds.
        value = numeric == MFnNumericData::kFloat ? static_cast<float>(*min) : *min;
    }
    // Tested after the minimum, so the maximum wins if the two cross: with a minimum of 5 and a
    // maximum of 3, a value of 4 goes to 5 and then to 3.
    if (max && value > *max) {
        value = numeric == MFnNumericData::kFloat ? static_cast<float>(*max) : *max;
    }
    return value;
}

}  // namespace detail

OPENMAYA_NAMESPACE_CLOSE
