/*
 * Works out the state bits of a prim and tests them against predicates. The call operator asks
 * Usd_ComputePrimFlags for the bits each time it runs and stores none, and the bits come from
 * walking the prim's path up to the root and composing the opinions found at each step. Active,
 * defined and abstract depend on the ancestors too, while the kind bits and the defining specifier
 * come from the prim alone.
 */
#include "pxr/usd/usd/primFlags.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"
#include "usd/composition.h"
#include "usd/primFlagsImpl.h"

PXR_NAMESPACE_OPEN_SCOPE

const Usd_PrimFlagsConjunction UsdPrimDefaultPredicate =
    UsdPrimIsActive && UsdPrimIsDefined && UsdPrimIsLoaded && !UsdPrimIsAbstract;

const Usd_PrimFlagsPredicate UsdPrimAllPrimsPredicate = Usd_PrimFlagsPredicate::Tautology();

Usd_PrimFlagBits Usd_ComputePrimFlags(const UsdPrim& prim) {
    Usd_PrimFlagBits flags;
    if (!prim.IsValid()) {
        return flags;
    }
    const Sdf_LayerData* data = Usd_GetData(get_pointer(prim.GetStage()));
    flags.set(Usd_PrimActiveFlag).set(Usd_PrimLoadedFlag).set(Usd_PrimDefinedFlag);
    if (prim.GetPath().IsAbsoluteRootPath()) {
        return flags.set(Usd_PrimPseudoRootFlag).set(Usd_PrimHasDefiningSpecifierFlag);
    }
    const TfToken activeKey("active"), kindKey("kind");
    // Starts at the prim and climbs, so one ancestor is enough to change an inherited bit. With /A
    // inactive, /A/B loses its active bit even if B itself is authored active, because no step
    // sets that bit again.
    for (SdfPath p = prim.GetPath(); !p.IsAbsoluteRootPath(); p = p.GetParentPath()) {
        const Usd_PrimIndex& index = Usd_GetPrimIndex(*data, p);
        const SdfSpecifier spec = Usd_ComposedSpecifier(index);
        std::vector<const Sdf_Fields*> fields;
        for (const Sdf_PrimData* s : index.specs) {
            fields.push_back(&s->fields);
        }
        VtValue active;
        if (Usd_ComposeField(fields, activeKey, &active) && active.IsHolding<bool>() &&
            !active.UncheckedGet<bool>()) {
            flags.reset(Usd_PrimActiveFlag);
        }
        if (spec == SdfSpecifierClass) {
            flags.set(Usd_PrimAbstractFlag);
        }
        // An over anywhere on the path makes the prim undefined: a def at /A/B below an over at /A
        // still loses the bit.
        if (spec == SdfSpecifierOver) {
            flags.reset(Usd_PrimDefinedFlag);
        }
        if (p == prim.GetPath()) {
            if (SdfIsDefiningSpecifier(spec)) {
                flags.set(Usd_PrimHasDefiningSpecifierFlag);
            }
            VtValue kind;
            if (Usd_ComposeField(fields, kindKey, &kind) && kind.IsHolding<TfToken>()) {
                const TfToken& k = kind.UncheckedGet<TfToken>();
                // Kinds are matched by name against these four only. A group or assembly is also a
                // model, and a component is a model but not a group.
                if (k == "component" || k == "group" || k == "assembly" || k == "model") {
                    flags.set(Usd_PrimModelFlag);
                }
                if (k == "group" || k == "assembly") {
                    flags.set(Usd_PrimGroupFlag);
                }
                if (k == "component") {
                    flags.set(Usd_PrimComponentFlag);
                }
            }
        }
    }
    return flags;
}

bool Usd_PrimFlagsPredicate::operator()(const UsdPrim& prim) const {
    if (!prim) {
        TF_CODING_ERROR("Applying predicate to invalid prim.");
        return false;
    }
    const Usd_PrimFlagBits flags = Usd_ComputePrimFlags(prim);
    // Only the bits in _mask count. If it holds active and abstract and _values holds active, an
    // active, non-abstract prim matches and an abstract one does not; _negate then swaps the two
    // results.
    return ((flags & _mask) == (_values & _mask)) != _negate;
}

PXR_NAMESPACE_CLOSE_SCOPE
