#pragma once
  #  include "./../app//AppEvents.h"
