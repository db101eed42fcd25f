#ifndef PXR_BASE_VT_ARRAY_H
#define PXR_BASE_VT_ARRAY_H

#include "pxr/base/tf/hash.h"
#include "pxr/base/vt/api.h"
#include "pxr/base/vt/streamOut.h"
#include "pxr/pxr.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

/// Non-templated base of VtArray, for code that handles arrays of any element type.
class Vt_ArrayBase {
public:
    virtual ~Vt_ArrayBase() = default;
};

/// A contiguous array of T with value semantics.
template <typename ELEM>
class VtArray : public Vt_ArrayBase {
public:
    typedef ELEM ElementType;
    typedef ELEM value_type;
    typedef ELEM* iterator;
    typedef ELEM const* const_iterator;
    typedef std::reverse_iterator<iterator> reverse_iterator;
    typedef std::reverse_iterator<const_iterator> const_reverse_iterator;
    typedef ELEM& reference;
    typedef ELEM const& const_reference;
    typedef ELEM* pointer;
    typedef ELEM const* const_pointer;
    typedef size_t size_type;

    VtArray() = default;
    explicit VtArray(size_t n) { resize(n); }
    VtArray(size_t n, value_type const& value) { assign(n, value); }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    VtArray(It first, It last) {
        assign(first, last);
    }
    VtArray(std::initializer_list<ELEM> init) { assign(init.begin(), init.end()); }
    VtArray(VtArray const& other) { assign(other.begin(), other.end()); }
    VtArray(VtArray&& other) noexcept
        : _data(std::move(other._data)), _size(other._size), _capacity(other._capacity) {
        other._size = other._capacity = 0;
    }
    ~VtArray() override = default;

    VtArray& operator=(VtArray const& other) {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    VtArray& operator=(VtArray&& other) noexcept {
        _data = std::move(other._data);
        _size = other._size;
        _capacity = other._capacity;
        other._size = other._capacity = 0;
        return *this;
    }
    VtArray& operator=(std::initializer_list<ELEM> init) {
        assign(init.begin(), init.end());
        return *this;
    }

    iterator begin() { return _data.get(); }
    iterator end() { return _data.get() + _size; }
    const_iterator begin() const { return _data.get(); }
    const_iterator end() const { return _data.get() + _size; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    pointer data() { return _data.get(); }
    const_pointer data() const { return _data.get(); }
    const_pointer cdata() const { return _data.get(); }

    size_t size() const { return _size; }
    size_t capacity() const { return _capacity; }
    constexpr size_t max_size() const { return size_t(-1) / sizeof(ELEM); }
    bool empty() const { return _size == 0; }

    reference operator[](size_t i) { return _data[i]; }
    const_reference operator[](size_t i) const { return _data[i]; }
    reference front() { return _data[0]; }
    const_reference front() const { return _data[0]; }
    reference back() { return _data[_size - 1]; }
    const_reference back() const { return _data[_size - 1]; }

    void reserve(size_t num) {
        if (num > _capacity)
            _Reallocate(num);
    }
    void resize(size_t newSize) { resize(newSize, value_type()); }
    void resize(size_t newSize, value_type const& value) {
        reserve(newSize);
        for (size_t i = _size; i < newSize; ++i)
            _data[i] = value;
        _size = newSize;
    }
    void clear() { _size = 0; }
    void push_back(ElementType const& elem) {
        _Grow();
        _data[_size++] = elem;
    }
    void push_back(ElementType&& elem) {
        _Grow();
        _data[_size++] = std::move(elem);
    }
    template <typename... Args>
    void emplace_back(Args&&... args) {
        _Grow();
        _data[_size++] = ELEM(std::forward<Args>(args)...);
    }
    void pop_back() {
        if (_size)
            --_size;
    }
    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        iterator f = begin() + (first - cbegin());
        iterator l = begin() + (last - cbegin());
        iterator newEnd = std::move(l, end(), f);
        _size = size_t(newEnd - begin());
        return f;
    }
    iterator insert(const_iterator pos, value_type const& value) {
        size_t index = size_t(pos - cbegin());
        value_type copy = value;
        _Grow();
        std::move_backward(begin() + index, end(), end() + 1);
        _data[index] = std::move(copy);
        ++_size;
        return begin() + index;
    }

    template <class It>
    void assign(It first, It last) {
        size_t n = size_t(std::distance(first, last));
        std::unique_ptr<ELEM[]> data(n ? new ELEM[n] : nullptr);
        std::copy(first, last, data.get());
        _data = std::move(data);
        _size = _capacity = n;
    }
    void assign(size_t n, const value_type& fill) {
        std::unique_ptr<ELEM[]> data(n ? new ELEM[n] : nullptr);
        std::fill(data.get(), data.get() + n, fill);
        _data = std::move(data);
        _size = _capacity = n;
    }
    void assign(std::initializer_list<ELEM> initializerList) {
        assign(initializerList.begin(), initializerList.end());
    }

    void swap(VtArray& other) {
        std::swap(_data, other._data);
        std::swap(_size, other._size);
        std::swap(_capacity, other._capacity);
    }

    bool IsIdentical(VtArray const& other) const { return this == &other; }

    bool operator==(VtArray const& other) const {
        return _size == other._size && std::equal(begin(), end(), other.begin());
    }
    bool operator!=(VtArray const& other) const { return !(*this == other); }

    friend size_t hash_value(VtArray const& array) {
        size_t h = array.size();
        for (ELEM const& e : array)
            h = TfHash::Combine(h, e);
        return h;
    }

private:
    void _Grow() {
        if (_size == _capacity)
            _Reallocate(_capacity ? 2 * _capacity : 4);
    }
    void _Reallocate(size_t capacity) {
        std::unique_ptr<ELEM[]> data(new ELEM[capacity]);
        std::move(begin(), end(), data.get());
        _data = std::move(data);
        _capacity = capacity;
    }

    std::unique_ptr<ELEM[]> _data;
    size_t _size = 0;
    size_t _capacity = 0;
};

template <typename T>
void swap(VtArray<T>& lhs, VtArray<T>& rhs) {
    lhs.swap(rhs);
}

/// "[a, b, c]".
template <typename T>
std::ostream& operator<<(std::ostream& out, const VtArray<T>& self) {
    out << '[';
    for (size_t i = 0; i < self.size(); ++i) {
        if (i)
            out << ", ";
        VtStreamOut(self[i], out);
    }
    return out << ']';
}

template <class T>
struct VtIsArray : std::false_type {};
template <class T>
struct VtIsArray<VtArray<T>> : std::true_type {};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
