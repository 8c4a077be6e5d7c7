#pragma once

#include "engine/core/Creater.h"
#include "engine/core/QFString.h"

class Man;

// The factories of the three character classes, one each, registered with
// the character manager under their class names. Each is made on first use
// and kept to the end of the program.

// "Pilko": the hero.
class PilkoCreater : public Creater<Man, QFString>
{
public:
    static PilkoCreater& GI();
    Man* Create(const QFString& manName) override;
};

// "Kelmo": the neighbour.
class KelmoCreater : public Creater<Man, QFString>
{
public:
    static KelmoCreater& GI();
    Man* Create(const QFString& manName) override;
};

// "CommonMan": anyone else.
class CommonManCreater : public Creater<Man, QFString>
{
public:
    static CommonManCreater& GI();
    Man* Create(const QFString& manName) override;
};
