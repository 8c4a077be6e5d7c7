#pragma once

// Abstract factory: makes a new T from a P (images and animations from a
// resource description, characters from a name).
template <class T, class P>
class Creater
{
public:
    virtual ~Creater() = default;
    virtual T* Create(const P& from) = 0;
};
