/*
 * Builds tests over a prim's flags from expressions such as UsdPrimIsActive && !UsdPrimIsAbstract.
 * Flags become terms, and the operators gather terms into a conjunction or a disjunction, both of
 * which are stored in the base predicate as a mask, the wanted values and a negation switch.
 * Because the derived classes add no data, either can be copied into a plain
 * Usd_PrimFlagsPredicate without losing anything. The call operator then evaluates the result for
 * a prim.
 */
#ifndef PXR_USD_USD_PRIM_FLAGS_H
#define PXR_USD_USD_PRIM_FLAGS_H

#include "pxr/pxr.h"
#include "pxr/usd/usd/api.h"

#include <bitset>

PXR_NAMESPACE_OPEN_SCOPE

class UsdPrim;

// The enumerators are bit positions in Usd_PrimFlagBits, so they must stay consecutive from 0 with
// Usd_PrimNumFlags last, where it equals the number of flags, 15.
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

typedef std::bitset<Usd_PrimNumFlags> Usd_PrimFlagBits;

/// One flag, possibly negated.
struct Usd_Term {
    // Deliberately implicit, so that a bare flag can stand beside a term in && and || expressions.
    Usd_Term(Usd_PrimFlags flag) : flag(flag), negated(false) {}
    Usd_Term(Usd_PrimFlags flag, bool negated) : flag(flag), negated(negated) {}
    Usd_Term operator!() const { return Usd_Term(flag, !negated); }
    bool operator==(Usd_Term other) const { return flag == other.flag && negated == other.negated; }
    bool operator!=(Usd_Term other) const { return !(*this == other); }

    Usd_PrimFlags flag;
    bool negated;
};

// Without this overload, ! on a bare flag would be the built-in operator and yield a bool.
inline Usd_Term operator!(Usd_PrimFlags flag) {
    return Usd_Term(flag, /*negated=*/true);
}

/// A predicate over a prim's flags: the flags in the mask must have the given values, or, when
/// negated, must not all have them.
class Usd_PrimFlagsPredicate {
public:
    typedef bool result_type;

    Usd_PrimFlagsPredicate() : _negate(false) {}
    Usd_PrimFlagsPredicate(Usd_PrimFlags flag) : _negate(false) {
        _mask[flag] = 1;
        _values[flag] = true;
    }
    Usd_PrimFlagsPredicate(Usd_Term term) : _negate(false) {
        _mask[term.flag] = 1;
        _values[term.flag] = !term.negated;
    }

    // An empty mask constrains no flag, so it matches; negating it gives the predicate that
    // matches nothing.
    static Usd_PrimFlagsPredicate Tautology() { return Usd_PrimFlagsPredicate(); }
    static Usd_PrimFlagsPredicate Contradiction() { return Usd_PrimFlagsPredicate()._Negate(); }

    // Passing false requires the instance proxy flag to be unset. Passing true drops the flag from
    // the mask but leaves its value bit on, a combination that serves as the marker
    // IncludeInstanceProxiesInTraversal looks for.
    Usd_PrimFlagsPredicate& TraverseInstanceProxies(bool traverse) {
        _mask[Usd_PrimInstanceProxyFlag] = !traverse;
        _values[Usd_PrimInstanceProxyFlag] = traverse;
        return *this;
    }
    bool IncludeInstanceProxiesInTraversal() const {
        return !_mask[Usd_PrimInstanceProxyFlag] && _values[Usd_PrimInstanceProxyFlag];
    }

    /// False, with a coding error, for an invalid prim.
    USD_API bool operator()(const UsdPrim& prim) const;

    // Compares representation, not meaning: a conjunction and a disjunction of the same single
    // term accept the same prims but differ in _values and _negate, so they are unequal.
    friend bool operator==(const Usd_PrimFlagsPredicate& lhs, const Usd_PrimFlagsPredicate& rhs) {
        return lhs._mask == rhs._mask && lhs._values == rhs._values && lhs._negate == rhs._negate;
    }
    friend bool operator!=(const Usd_PrimFlagsPredicate& lhs, const Usd_PrimFlagsPredicate& rhs) {
        return !(lhs == rhs);
    }

protected:
    bool _IsTautology() const { return *this == Tautology(); }
    void _MakeTautology() { *this = Tautology(); }
    bool _IsContradiction() const { return *this == Contradiction(); }
    void _MakeContradiction() { *this = Contradiction(); }
    Usd_PrimFlagsPredicate& _Negate() {
        _negate = !_negate;
        return *this;
    }

    Usd_PrimFlagBits _mask;
    Usd_PrimFlagBits _values;

private:
    bool _negate;
};

/// All terms must hold.
class Usd_PrimFlagsConjunction : public Usd_PrimFlagsPredicate {
public:
    Usd_PrimFlagsConjunction() {}
    explicit Usd_PrimFlagsConjunction(Usd_Term term) { *this &= term; }

    Usd_PrimFlagsConjunction& operator&=(Usd_Term term) {
        // A contradiction must stay one. It is an empty mask with _negate set, so adding a term
        // would turn it into a test that some prims pass.
        if (_IsContradiction()) {
            return *this;
        }
        // For UsdPrimIsActive && !UsdPrimIsAbstract, mask bits 0 and 5 are set, with value 1 for
        // bit 0 and 0 for bit 5. Repeating a term changes nothing.
        if (!_mask[term.flag]) {
            _mask[term.flag] = 1;
            _values[term.flag] = !term.negated;
        } else if (_values[term.flag] != !term.negated) {
            _MakeContradiction();  // a flag required both set and unset
        }
        return *this;
    }
};

// Works on a copy, so a shared predicate such as UsdPrimDefaultPredicate can be extended without
// being altered.
inline Usd_PrimFlagsConjunction operator&&(const Usd_PrimFlagsConjunction& conjunction,
                                           Usd_Term rhs) {
    return Usd_PrimFlagsConjunction(conjunction) &= rhs;
}

inline Usd_PrimFlagsConjunction operator&&(Usd_Term lhs,
                                           const Usd_PrimFlagsConjunction& conjunction) {
    return Usd_PrimFlagsConjunction(conjunction) &= lhs;
}

inline Usd_PrimFlagsConjunction operator&&(Usd_Term lhs, Usd_Term rhs) {
    return Usd_PrimFlagsConjunction(lhs) &= rhs;
}

// Needed because && on two plain enum values would otherwise be the built-in operator and collapse
// to a bool.
inline Usd_PrimFlagsConjunction operator&&(Usd_PrimFlags lhs, Usd_PrimFlags rhs) {
    return Usd_Term(lhs) && Usd_Term(rhs);
}

/// At least one term holds: the negation of the conjunction of the negated terms.
class Usd_PrimFlagsDisjunction : public Usd_PrimFlagsPredicate {
public:
    // With no terms yet, a disjunction matches nothing, so it starts as the negated empty
    // predicate.
    Usd_PrimFlagsDisjunction() { _Negate(); }
    explicit Usd_PrimFlagsDisjunction(Usd_Term term) {
        _Negate();
        *this |= term;
    }

    Usd_PrimFlagsDisjunction& operator|=(Usd_Term term) {
        // A tautology has _negate cleared, so adding a term would turn it into a requirement.
        if (_IsTautology()) {
            return *this;
        }
        // Stores the opposite of the wanted value, since the whole is negated. For UsdPrimIsActive
        // || UsdPrimIsModel, bits 0 and 2 are masked with value 0, and only a prim with both flags
        // unset is rejected.
        if (!_mask[term.flag]) {
            _mask[term.flag] = 1;
            _values[term.flag] = term.negated;
        } else if (_values[term.flag] != term.negated) {
            _MakeTautology();  // a flag allowed both set and unset
        }
        return *this;
    }
};

inline Usd_PrimFlagsDisjunction operator||(const Usd_PrimFlagsDisjunction& disjunction,
                                           Usd_Term rhs) {
    return Usd_PrimFlagsDisjunction(disjunction) |= rhs;
}

inline Usd_PrimFlagsDisjunction operator||(Usd_Term lhs,
                                           const Usd_PrimFlagsDisjunction& disjunction) {
    return Usd_PrimFlagsDisjunction(disjunction) |= lhs;
}

inline Usd_PrimFlagsDisjunction operator||(Usd_Term lhs, Usd_Term rhs) {
    return Usd_PrimFlagsDisjunction(lhs) |= rhs;
}

// As with &&, this keeps two bare flags from being combined into a bool.
inline Usd_PrimFlagsDisjunction operator||(Usd_PrimFlags lhs, Usd_PrimFlags rhs) {
    return Usd_Term(lhs) || Usd_Term(rhs);
}

// These aliases keep the enum type, so the bare-flag overloads above apply to them.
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
