#include "script/GameScript.h"

#include <cstring>

#include "engine/resources/ResourceCP.h"

const char* GameScript::FallbackBody() { return "SendMessage(\"Cannot find body\");"; }

GameScript::GameScript()
{
    const char* body = FallbackBody();
    text.assign(body, body + std::strlen(body));
}

GameScript::GameScript(const ResourceCP& description) : Resource(description)
{
    // GetData holds a 0 byte behind its last byte; it is not part of the text.
    const std::vector<char>& bytes = description.GetData();
    if (bytes.empty())
        text.assign(1, ' ');
    else
        text = bytes;
}
