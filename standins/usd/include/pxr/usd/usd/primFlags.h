#ifndef PXR_USD_USD_PRIM_FLAGS_H
#define PXR_USD_USD_PRIM_FLAGS_H

#include "pxr/pxr.h"
#include "pxr/usd/usd/api.h"

#include <cstdint>

PXR_NAMESPACE_OPEN_SCOPE

class UsdPrim;

enum Usd_PrimFlags {
    Usd_PrimActiveFlag,
    Usd_PrimLoadedFlag,
    Usd_PrimModelFlag,
    Usd_PrimGroupFlag,
    Usd_PrimComponentFlag,
    Usd_PrimAbstractFlag,
    Usd_PrimDefinedFlag,
    Usd_PrimHasDefiningSpecifierFlag,
    Usd_PrimInstanceFlag,
    Usd_PrimHasPayloadFlag,
    Usd_PrimClipsFlag,
    Usd_PrimDeadFlag,
    Usd_PrimPrototypeFlag,
    Usd_PrimInstanceProxyFlag,
    Usd_PrimPseudoRootFlag,
    Usd_PrimNumFlags
};

using Usd_PrimFlagBits = uint32_t;

/// One flag, possibly negated.
class Usd_Term {
public:
    Usd_Term(Usd_PrimFlags flag) : flag(flag), negated(false) {}
    Usd_Term(Usd_PrimFlags flag, bool negated) : flag(flag), negated(negated) {}
    Usd_Term operator!() const { return Usd_Term(flag, !negated); }

    Usd_PrimFlags flag;
    bool negated;
};

inline Usd_Term operator!(Usd_PrimFlags flag) {
    return Usd_Term(flag, true);
}

/// A predicate over a prim's flags: the flags in the mask must have the given
/// values (or, negated, must not all have them).
class Usd_PrimFlagsPredicate {
public:
    Usd_PrimFlagsPredicate() = default;
    Usd_PrimFlagsPredicate(Usd_PrimFlags flag) { _Add(Usd_Term(flag)); }
    Usd_PrimFlagsPredicate(Usd_Term term) { _Add(term); }

    static Usd_PrimFlagsPredicate Tautology() { return Usd_PrimFlagsPredicate(); }
    static Usd_PrimFlagsPredicate Contradiction() {
        Usd_PrimFlagsPredicate p;
        p._negate = true;
        return p;
    }

    Usd_PrimFlagsPredicate& TraverseInstanceProxies(bool) { return *this; }
    bool IncludeInstanceProxiesInTraversal() const { return false; }

    USD_API bool operator()(const UsdPrim& prim) const;
    /// Matches a set of flag bits.
    bool Matches(Usd_PrimFlagBits flags) const {
        return ((flags & _mask) == (_values & _mask)) != _negate;
    }

    friend bool operator==(const Usd_PrimFlagsPredicate& a, const Usd_PrimFlagsPredicate& b) {
        return a._mask == b._mask && a._values == b._values && a._negate == b._negate;
    }
    friend bool operator!=(const Usd_PrimFlagsPredicate& a, const Usd_PrimFlagsPredicate& b) {
        return !(a == b);
    }

protected:
    void _Add(Usd_Term term) {
        const Usd_PrimFlagBits bit = Usd_PrimFlagBits(1) << term.flag;
        _mask |= bit;
        if (term.negated) {
            _values &= ~bit;
        } else {
            _values |= bit;
        }
    }

    Usd_PrimFlagBits _mask = 0;
    Usd_PrimFlagBits _values = 0;
    bool _negate = false;
};

/// All terms must hold.
class Usd_PrimFlagsConjunction : public Usd_PrimFlagsPredicate {
public:
    Usd_PrimFlagsConjunction() = default;
    explicit Usd_PrimFlagsConjunction(Usd_Term term) { _Add(term); }
    Usd_PrimFlagsConjunction& operator&=(Usd_Term term) {
        _Add(term);
        return *this;
    }
    friend Usd_PrimFlagsConjunction operator&&(Usd_PrimFlagsConjunction c, Usd_Term term) {
        c._Add(term);
        return c;
    }
    friend Usd_PrimFlagsConjunction operator&&(Usd_Term term, Usd_PrimFlagsConjunction c) {
        c._Add(term);
        return c;
    }
};

inline Usd_PrimFlagsConjunction operator&&(Usd_Term lhs, Usd_Term rhs) {
    Usd_PrimFlagsConjunction c(lhs);
    c &= rhs;
    return c;
}
inline Usd_PrimFlagsConjunction operator&&(Usd_PrimFlags lhs, Usd_PrimFlags rhs) {
    return Usd_Term(lhs) && Usd_Term(rhs);
}
inline Usd_PrimFlagsConjunction operator&&(Usd_Term lhs, Usd_PrimFlags rhs) {
    return lhs && Usd_Term(rhs);
}
inline Usd_PrimFlagsConjunction operator&&(Usd_PrimFlags lhs, Usd_Term rhs) {
    return Usd_Term(lhs) && rhs;
}

/// At least one term holds: the negation of the conjunction of negated terms.
class Usd_PrimFlagsDisjunction : public Usd_PrimFlagsPredicate {
public:
    Usd_PrimFlagsDisjunction() { _negate = true; }
    explicit Usd_PrimFlagsDisjunction(Usd_Term term) : Usd_PrimFlagsDisjunction() { *this |= term; }
    Usd_PrimFlagsDisjunction& operator|=(Usd_Term term) {
        _Add(!term);
        return *this;
    }
    friend Usd_PrimFlagsDisjunction operator||(Usd_PrimFlagsDisjunction d, Usd_Term term) {
        d |= term;
        return d;
    }
};

inline Usd_PrimFlagsDisjunction operator||(Usd_Term lhs, Usd_Term rhs) {
    Usd_PrimFlagsDisjunction d(lhs);
    d |= rhs;
    return d;
}
inline Usd_PrimFlagsDisjunction operator||(Usd_PrimFlags lhs, Usd_PrimFlags rhs) {
    return Usd_Term(lhs) || Usd_Term(rhs);
}

static const Usd_PrimFlags UsdPrimIsActive = Usd_PrimActiveFlag;
static const Usd_PrimFlags UsdPrimIsLoaded = Usd_PrimLoadedFlag;
static const Usd_PrimFlags UsdPrimIsModel = Usd_PrimModelFlag;
static const Usd_PrimFlags UsdPrimIsGroup = Usd_PrimGroupFlag;
static const Usd_PrimFlags UsdPrimIsAbstract = Usd_PrimAbstractFlag;
static const Usd_PrimFlags UsdPrimIsDefined = Usd_PrimDefinedFlag;
static const Usd_PrimFlags UsdPrimIsInstance = Usd_PrimInstanceFlag;
static const Usd_PrimFlags UsdPrimHasDefiningSpecifier = Usd_PrimHasDefiningSpecifierFlag;

/// Active, loaded, defined and not abstract: what GetChildren and Traverse use.
USD_API extern const Usd_PrimFlagsConjunction UsdPrimDefaultPredicate;
USD_API extern const Usd_PrimFlagsPredicate UsdPrimAllPrimsPredicate;

PXR_NAMESPACE_CLOSE_SCOPE

#endif
