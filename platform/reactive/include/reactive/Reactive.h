#pragma once
// Everything of the reactive layer in one include.
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Future.h"
#include "reactive/Published.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"
