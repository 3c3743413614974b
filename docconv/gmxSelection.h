#pragma once

#include "docconv/AutomationObject.h"

// The word processor's Selection object.
class gmxSelection : public AutomationObject {
public:
    void WholeStory() { CallMethod("WholeStory"); }
    void Copy() { CallMethod("Copy"); }
};

// The Selection object of servers of version 10 and below.
class gmxSelection_10 : public gmxSelection {};
