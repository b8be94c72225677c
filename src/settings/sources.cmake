# this subsystem's files join here
