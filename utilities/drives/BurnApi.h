#pragma once
// The one place where the burning libraries' C headers meet our C++.
//
// Under C++ libburn.h wraps its declarations in `namespace burn`, while libisofs.h
// forward-declares the same `struct burn_source` at global scope. The two are one C
// struct seen under two names, so the image generator's source is handed to libburn
// through toLibburn() below and nowhere else. Include this file from .cpp files only.

// libisofs.h uses the fixed-width types and mode_t without including their headers.
#include <stdint.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <libisofs/libisofs.h>
#include <libburn/libburn.h>
// libisoburn.h names libburn's types unqualified (struct burn_drive ...); under C++ they
// must resolve to libburn's own, which live in namespace burn.
using namespace burn;
#include <libisoburn/libisoburn.h>

namespace tarnovix::platform {

// libisofs hands out `::burn_source` (incomplete in C++); libburn's `burn::burn_source` is
// the complete definition of the same C struct. Our code holds the libburn view.
inline burn::burn_source* toLibburn(::burn_source* source) { return reinterpret_cast<burn::burn_source*>(source); }
inline ::burn_source* toLibisofs(burn::burn_source* source) { return reinterpret_cast<::burn_source*>(source); }

}  // namespace tarnovix::platform
