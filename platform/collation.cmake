target_sources(ixocore PRIVATE collation.cpp)
