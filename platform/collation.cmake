target_sources(ixocore PRIVATE collation.h collation.cpp)
